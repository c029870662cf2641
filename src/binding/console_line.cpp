#include "binding/console_line.h"

#include <atomic>
#include <cstdio>

#include "platform/platform.h"
#include "platform/process_end.h"

namespace kelvix {
namespace {

// Constant-initialised, so that it holds before any constructor writes a line; relaxed, since a
// line only needs to see some recent value of the switch, not order anything else by it.
std::atomic<bool> consoleOn{true};

}  // namespace

void writeLine(const char* text) noexcept {
    // C's stdout exists before any static constructor runs, so the binding may write while it loads.
    // The text and its end of line go in one call, which the runtime locks whole: two devices that
    // report on two threads at once still write whole lines.
    // As the process ends, a thread ended inside printf may hold the runtime's lock of stdout for
    // good: the line then goes straight to the handle.
    if (platform::processEnding()) [[unlikely]] {
        if (consoleOn.load(std::memory_order_relaxed)) {
            platform::writeLineWithoutLocks(text);
        } else {
            platform::writeDebuggerLine(text);
        }
        return;
    }
    if (consoleOn.load(std::memory_order_relaxed)) {
        std::fprintf(stdout, "%s\n", text);
        std::fflush(stdout);
    }
    platform::writeDebuggerLine(text);
}

void setConsoleLines(bool on) noexcept { consoleOn.store(on, std::memory_order_relaxed); }

bool consoleLinesOn() noexcept { return consoleOn.load(std::memory_order_relaxed); }

void setConsoleLinesFromEnvironment() noexcept {
    setConsoleLines(!platform::environmentVariableIs("KELVIX_CONSOLE", "0"));
}

}  // namespace kelvix
