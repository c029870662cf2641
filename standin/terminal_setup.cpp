/*
 * Sets up standard output for the view and measures its height, through the console API on Windows
 * and ioctl elsewhere.
 */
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
    // The flag is added to the current mode, so the console's other settings stay.
    if (GetConsoleMode(output, &mode)) SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

std::size_t terminalLines() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    // Both edges are inclusive: Top 0 and Bottom 29 make 30 lines.
    const int lines = info.srWindow.Bottom - info.srWindow.Top + 1;
    return lines > 0 ? static_cast<std::size_t>(lines) : 0;
}

}  // namespace standin

#else
#include <sys/ioctl.h>
#include <unistd.h>

namespace standin {

void prepareTerminal() {}

std::size_t terminalLines() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_row;
}

}  // namespace standin

#endif
