#include "terminal_setup.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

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

std::size_t terminalLines() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    const int lines = info.srWindow.Bottom - info.srWindow.Top + 1;
    return lines > 0 ? static_cast<std::size_t>(lines) : 0;
}

void writeWhole(const std::string& text) {
    // The stream's lock keeps the game's own lines (the same C runtime's stdout) out of the picture.
    _lock_file(stdout);
    std::fflush(stdout);
    const int descriptor = _fileno(stdout);
    // The runtime would write "\n" as "\r\n" in text mode, in pieces of its own size: the one write
    // carries the same bytes. Setting a mode answers the one it had.
    const int mode = _setmode(descriptor, _O_BINARY);
    if (mode != -1) _setmode(descriptor, mode);
    std::string bytes;
    if (mode != -1 && (mode & _O_TEXT) != 0) {
        bytes.reserve(text.size() + text.size() / 16);
        for (const char c : text) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
    } else {
        bytes = text;
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime hands the descriptor's handle back as an integer
    const auto output = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    DWORD written = 0;
    // A pipe may take less than all at once; a console takes it all.
    while (left > 0 && WriteFile(output, next, static_cast<DWORD>(left < 0x10000000u ? left : 0x10000000u), &written,
                                 nullptr) &&
           written > 0) {
        next += written;
        left -= written;
    }
    _unlock_file(stdout);
}

}  // namespace standin

#else
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace standin {

void prepareTerminal() {}

std::size_t terminalLines() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_row;
}

void writeWhole(const std::string& text) {
    flockfile(stdout);
    std::fflush(stdout);
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    funlockfile(stdout);
}

}  // namespace standin

#endif
