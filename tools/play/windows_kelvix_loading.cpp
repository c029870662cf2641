#include "kelvix_loading.h"

#include <windows.h>

#include "platform/windows_error_text.h"

namespace play {
namespace {

// Why kelvix.dll, FILE_NAME, could not be loaded: the loader's error in words and, for the usual
// codes, what to do about it where the player is.
std::string loadFailureLine(const std::string& fileName, DWORD code) {
    std::string line = fileName + " could not be loaded: " + kelvix::platform::windowsErrorReason(code, fileName);
    const bool player64Bit = sizeof(void*) == 8;
    const std::string player = player64Bit ? "64-bit" : "32-bit";
    const std::string other = player64Bit ? "32-bit" : "64-bit";
    if (code == ERROR_MOD_NOT_FOUND)
        line += ": there is no " + fileName + " beside kelvix-play.exe; copy it there";
    if (code == ERROR_BAD_EXE_FORMAT)
        line += ": " + fileName + " is probably a " + other + " DLL; this " + player + " player needs the " + player +
                " one beside it (" + (player64Bit ? "x64/kelvix.dll" : "x86/kelvix.dll") + " in the release)";
    return line;
}

}  // namespace

LoadedKelvix loadKelvix() {
    const char* fileName = "kelvix.dll";
    // The folder of the program first, as a game's own DLLs are found; never the working directory.
    if (HMODULE module = LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) return {module, {}};
    const DWORD code = GetLastError();
    return {nullptr, loadFailureLine(fileName, code)};
}

}  // namespace play
