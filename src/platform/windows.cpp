// Windows: LoadLibraryExA with the default safe search, then PATH folders by full path.
#include "platform/platform.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace kelvix::platform {
namespace {

bool isAbsoluteFolder(const std::string& folder) {
    const bool driveRooted = folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    const bool network = folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\';
    return driveRooted || network;
}

ModuleHandle loadFromPathFolders(const char* fileName) {
    const DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (needed == 0) return nullptr;
    std::string path(needed, '\0');
    const DWORD length = GetEnvironmentVariableA("PATH", path.data(), needed);
    if (length == 0 || length >= needed) return nullptr;
    path.resize(length);

    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        // PATH entries are sometimes quoted; a relative one (".") would bring the working directory back.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
        if (isAbsoluteFolder(folder)) {
            if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
            const std::string candidate = folder + fileName;
            if (HMODULE module = LoadLibraryExA(candidate.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return module;
        }
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

ModuleHandle loadLibrarySafely(const char* fileName) noexcept {
    // The program's folder and the system folder: where a game or the vendor's installer puts it.
    if (HMODULE module = LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) return module;
    try {
        return loadFromPathFolders(fileName);
    } catch (...) {
        return nullptr;
    }
}

ProcedureAddress findProcedure(ModuleHandle module, const char* name) noexcept {
    return reinterpret_cast<ProcedureAddress>(GetProcAddress(static_cast<HMODULE>(module), name));
}

std::string sharedLibraryFileName(const std::string& baseName) { return baseName + ".dll"; }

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

}  // namespace kelvix::platform
