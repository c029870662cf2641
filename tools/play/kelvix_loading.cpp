/*
 * Builds the one-line message for a failed load: the file and error code, then the system's text
 * in brackets if there is any, then advice for codes 126 and 193. Other codes end without advice.
 */
#include "kelvix_loading.h"

namespace play {

std::string loadFailureLine(const std::string& fileName, unsigned long code, const std::string& meaning,
                            bool player64Bit) {
    std::string line = fileName + " could not be loaded: Windows error " + std::to_string(code);
    if (!meaning.empty()) {
        // Some of the system's texts name the file as %1.
        std::string named = meaning;
        // The search resumes behind the inserted name, so a name that itself contains "%1" is not
        // replaced again and the loop ends.
        for (std::size_t at = named.find("%1"); at != std::string::npos; at = named.find("%1", at + fileName.size()))
            named.replace(at, 2, fileName);
        line += " (" + named + ")";
    }
    const std::string player = player64Bit ? "64-bit" : "32-bit";
    const std::string other = player64Bit ? "32-bit" : "64-bit";
    switch (code) {
        case 126:  // ERROR_MOD_NOT_FOUND
            line += ": there is no " + fileName + " beside kelvix-play.exe; copy it there (or a DLL it needs is missing)";
            break;
        case 193:  // ERROR_BAD_EXE_FORMAT
            line += ": " + fileName + " is probably a " + other + " DLL; this " + player + " player needs the " + player +
                    " one beside it (" + (player64Bit ? "x64/kelvix.dll" : "x86/kelvix.dll") + " in the release)";
            break;
        default:
            break;
    }
    return line;
}

}  // namespace play
