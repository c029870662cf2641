// Readies the terminal for the live view: a Windows console must be told to take UTF-8 and
// colour escapes; other terminals take them as they are.
#pragma once

namespace standin {

void prepareTerminal();

}  // namespace standin
