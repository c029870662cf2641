// Readies the terminal for the live view: a Windows console must be told to take UTF-8 and
// colour escapes; other terminals take them as they are.
#pragma once

#include <cstddef>
#include <string>

namespace standin {

void prepareTerminal();

// How many lines the terminal on standard output shows; 0 when it is not a terminal or does not say.
std::size_t terminalLines();

// Writes TEXT to standard output in one write, after what the process wrote there before it: a
// console that is handed an escape sequence in two writes may show its second half as text.
void writeWhole(const std::string& text);

}  // namespace standin
