// Status and error lines: the text, an end of line, and a flush, on the process's standard output;
// and the same line to a debugger's output window, for games that have no console.
#pragma once

namespace kelvix {

void writeLine(const char* text) noexcept;

}  // namespace kelvix
