// Windows: what the process finds around it, its debugger output and its environment block.
#include "platform/platform.h"

#include <windows.h>

#include <cstring>

namespace kelvix::platform {

void writeDebuggerLine(const char* line) noexcept {
    // One string a line, as a debugger shows it; a line too long for the buffer goes in two pieces.
    char buffer[512];
    const std::size_t length = std::strlen(line);
    if (length + 2 <= sizeof buffer) {
        std::memcpy(buffer, line, length);
        buffer[length] = '\n';
        buffer[length + 1] = '\0';
        OutputDebugStringA(buffer);
    } else {
        OutputDebugStringA(line);
        OutputDebugStringA("\n");
    }
}

bool environmentVariableIs(const char* name, const char* value) noexcept {
    // The process's own block, which SetEnvironmentVariable changes, not the C runtime's copy.
    char actual[16] = {};
    const DWORD length = GetEnvironmentVariableA(name, actual, sizeof actual);
    return length > 0 && length < sizeof actual && std::strcmp(actual, value) == 0;
}

}  // namespace kelvix::platform
