// Windows: LoadLibraryExA with the default safe search, then PATH folders by full path.
#include "platform/platform.h"
#include "platform/windows_path_folders.h"

#include <windows.h>

#include <string>

namespace kelvix::platform {
namespace {

ModuleHandle loadFromPathFolders(const char* fileName) {
    for (std::string folder : absolutePathFolders()) {
        if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
        const std::string candidate = folder + fileName;
        if (HMODULE module = LoadLibraryExA(candidate.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return module;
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

}  // namespace kelvix::platform
