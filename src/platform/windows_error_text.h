// Windows: an error of the loader in words, the same in every line that says why a library could
// not be loaded (the checked build's account of the SDK, the player's of kelvix.dll).
#pragma once

#include <string>

namespace kelvix::platform {

// "Windows error 193 (ERROR_BAD_EXE_FORMAT: not a 32-bit DLL, as a 32-bit game needs), "TEXT"":
// the code, what the two usual ones mean for a library, and the system's words on one line, with
// FILE where they name the file as %1 (no words when the system has none).
std::string windowsErrorReason(unsigned long error, const std::string& file);

}  // namespace kelvix::platform
