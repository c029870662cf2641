// Readies the terminal for the live view: a Windows console must be told to take UTF-8 and
// colour escapes; other terminals take them as they are.
#pragma once

#include <cstddef>

namespace standin {

void prepareTerminal();

// How many lines the terminal on standard output shows; 0 when it is not a terminal or does not say.
std::size_t terminalLines();

}  // namespace standin
