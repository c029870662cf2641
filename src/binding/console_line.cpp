#include "binding/console_line.h"

#include <cstdio>

#include "platform/platform.h"

namespace kelvix {

void writeLine(const char* text) noexcept {
    // C's stdout exists before any static constructor runs, so the binding may write while it loads.
    // The text and its end of line go in one call, which the runtime locks whole: two devices that
    // report on two threads at once still write whole lines.
    std::fprintf(stdout, "%s\n", text);
    std::fflush(stdout);
    platform::writeDebuggerLine(text);
}

}  // namespace kelvix
