// Windows: the folders of PATH that Kelvix looks in for a library, in PATH's order. Shared by the
// loader and by the checked build's account of where it looked, so that the two never disagree.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kelvix::platform {

inline bool isAbsoluteFolder(const std::string& folder) {
    const bool driveRooted = folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    const bool network = folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\';
    return driveRooted || network;
}

// PATH entries are sometimes quoted; a relative one (".") would bring the working directory back,
// so only absolute folders are kept.
inline std::vector<std::string> absolutePathFolders() {
    std::vector<std::string> folders;
    const DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (needed == 0) return folders;
    std::string path(needed, '\0');
    const DWORD length = GetEnvironmentVariableA("PATH", path.data(), needed);
    if (length == 0 || length >= needed) return folders;
    path.resize(length);

    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
        if (isAbsoluteFolder(folder)) folders.push_back(std::move(folder));
        start = end + 1;
    }
    return folders;
}

}  // namespace kelvix::platform
