// Status and error lines: the text, an end of line, and a flush, on the process's standard output;
// and the same line to a debugger's output window, for games that have no console.
#pragma once

namespace kelvix {

void writeLine(const char* text) noexcept;

// Whether the lines go to standard output from now on; the debugger's copy goes on either way,
// since it never reaches the game's own output. Any thread, at any time.
void setConsoleLines(bool on) noexcept;
bool consoleLinesOn() noexcept;

// The switch as Kelvix loads: off when the environment variable KELVIX_CONSOLE is "0", so that
// even the lines written while loading stay off a console game's output.
void setConsoleLinesFromEnvironment() noexcept;

}  // namespace kelvix
