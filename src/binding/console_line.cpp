#include "binding/console_line.h"

#include <cstdio>

#include "platform/platform.h"

namespace kelvix {

void writeLine(const char* text) noexcept {
    // C's stdout exists before any static constructor runs, so the binding may write while it loads.
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    platform::writeDebuggerLine(text);
}

}  // namespace kelvix
