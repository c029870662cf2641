#include "kelvix_loading.h"

#include <windows.h>

namespace play {
namespace {

// The system's own words for CODE, without the line end FormatMessage puts after them.
std::string systemMeaning(DWORD code) {
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    std::string meaning(text, length);
    while (!meaning.empty() && (meaning.back() == '\n' || meaning.back() == '\r' || meaning.back() == ' '))
        meaning.pop_back();
    return meaning;
}

}  // namespace

LoadedKelvix loadKelvix() {
    const char* fileName = "kelvix.dll";
    // The folder of the program first, as a game's own DLLs are found; never the working directory.
    if (HMODULE module = LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) return {module, {}};
    const DWORD code = GetLastError();
    return {nullptr, loadFailureLine(fileName, code, systemMeaning(code), sizeof(void*) == 8)};
}

}  // namespace play
