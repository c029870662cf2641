// Status and error lines: the text, an end of line, and a flush, on the process's standard output.
#pragma once

namespace kelvix {

void writeLine(const char* text) noexcept;

}  // namespace kelvix
