/*
 * Builds a one-line reason from an error code and a library's file name. The number comes first,
 * then a gloss for two loader errors, then the system's own message in quotes if there is one. The
 * message is fetched with its %1 intact, and the name is put in afterwards.
 */
#include "platform/windows_error_text.h"

#include <windows.h>

namespace kelvix::platform {
namespace {

// The system's text for ERROR, on one line, without its closing full stop's line break.
std::string errorText(DWORD error) {
    char* text = nullptr;
    // With no arguments passed, the inserts must be ignored, which leaves %1 in the text for the
    // caller to fill.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string line = length == 0 || text == nullptr ? std::string{} : std::string(text, length);
    if (text != nullptr) LocalFree(text);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::string windowsErrorReason(unsigned long error, const std::string& file) {
    std::string reason = "Windows error " + std::to_string(error);
    if (error == ERROR_MOD_NOT_FOUND) reason += " (ERROR_MOD_NOT_FOUND: the file, or a DLL it needs, is not there)";
    if (error == ERROR_BAD_EXE_FORMAT)
        reason += sizeof(void*) == 8 ? " (ERROR_BAD_EXE_FORMAT: not a 64-bit DLL, as a 64-bit game needs)"
                                     : " (ERROR_BAD_EXE_FORMAT: not a 32-bit DLL, as a 32-bit game needs)";
    std::string text = errorText(static_cast<DWORD>(error));
    // The search resumes past the inserted name, so a name that itself contains %1 cannot loop
    // forever: with a 10-character name put in at 0, it goes on from 10.
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + file.size()))
        text.replace(at, 2, file);
    return text.empty() ? reason : reason + ", \"" + text + "\"";
}

}  // namespace kelvix::platform
