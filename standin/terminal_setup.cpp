#include "terminal_setup.h"

#if defined(_WIN32)
#include <windows.h>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace standin {

void prepareTerminal() {
    SetConsoleOutputCP(CP_UTF8);
    // Only a console has a mode; a pipe passes the bytes on untouched.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

}  // namespace standin

#else

namespace standin {

void prepareTerminal() {}

}  // namespace standin

#endif
