// Windows: IsDebuggerPresent, and the loader's own error for each copy of a
// library found where loadLibrarySafely looks: the program's folder, the system folder, PATH.
#include "platform/diagnostics.h"
#include "platform/windows_error_text.h"
#include "platform/windows_path_folders.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace kelvix::platform {
namespace {

// Repeats a library search to explain its failure. The folders are gathered first, without
// repeats, then tried in order: a missing file is passed over, a copy that loads is released at
// once, and the first that fails ends the search with its path and error text. A folder lookup
// that fails gives an empty string, which the list drops.
std::string folderOf(const std::string& file) {
    const std::size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? std::string{} : file.substr(0, separator);
}

std::string programFolder() {
    char exe[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // A length of MAX_PATH means the path was cut short, so it counts as unknown.
    return length == 0 || length >= MAX_PATH ? std::string{} : folderOf(std::string(exe, length));
}

std::string systemFolder() {
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string{} : std::string(folder, length);
}

// Strips trailing separators but never below three characters, so "C:\Games\" becomes "C:\Games"
// while "C:\" stays a root. Comparing without case keeps the first spelling and position of a
// repeated folder.
void addFolder(std::vector<std::string>& folders, std::string folder) {
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (folder.empty()) return;
    for (const std::string& earlier : folders)
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, earlier.c_str(), -1, folder.c_str(), -1) == CSTR_EQUAL)
            return;
    folders.push_back(std::move(folder));
}

}  // namespace

bool environmentFlagSet(const char* name) noexcept { return environmentVariableIs(name, "1"); }

void breakIntoAttachedDebugger() noexcept {
    // DebugBreak with no debugger to take the exception would normally end the process.
    if (IsDebuggerPresent()) DebugBreak();
}

LibrarySearch searchLibrary(const char* fileName) {
    LibrarySearch search;
    addFolder(search.folders, programFolder());
    addFolder(search.folders, systemFolder());
    for (std::string& folder : absolutePathFolders()) addFolder(search.folders, std::move(folder));

    for (const std::string& folder : search.folders) {
        const std::string candidate = folder + (folder.back() == '\\' || folder.back() == '/' ? "" : "\\") + fileName;
        if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        // The same load again, for the loader's own reason: a copy that loads now is not the one that failed.
        const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        HMODULE module = LoadLibraryExA(candidate.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        // Read before the error mode is restored, since a later call may overwrite the thread's
        // last error.
        const DWORD error = GetLastError();
        SetErrorMode(oldMode);
        if (module != nullptr) {
            FreeLibrary(module);
            continue;
        }
        search.failedFile = candidate;
        search.reason = windowsErrorReason(error, candidate);
        return search;
    }
    // failedFile stays empty here, which tells the caller that no copy refused to load.
    search.reason = windowsErrorReason(ERROR_MOD_NOT_FOUND, fileName);
    return search;
}

std::string modulePath(ModuleHandle module) {
    char file[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(module), file, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string("the SDK library") : std::string(file, length);
}

}  // namespace kelvix::platform
