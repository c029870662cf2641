// What only the checked build asks of the operating system (its clock is the sending thread's,
// threads.h; whether the process ends, process_end.h): the debugger, and why
// the SDK library could not be loaded. The checked build is a Windows DLL, so
// windows_diagnostics.cpp is the one implementation; the shipped library does not link it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kelvix::platform {

// True when the environment variable NAME is exactly "1".
bool environmentFlagSet(const char* name) noexcept;

// Breaks into the debugger when one is attached to the process; does nothing otherwise.
void breakIntoAttachedDebugger() noexcept;

// Where loadLibrarySafely looked for a library, and what stopped it.
struct LibrarySearch {
    std::vector<std::string> folders;  // in the order searched, each once
    std::string failedFile;            // the first copy found that would not load; empty when none was found
    std::string reason;                // the OS's error for that copy, or for finding none, in its code and words
};

// Looks for FILE_NAME again as loadLibrarySafely does, after it found none that would load.
LibrarySearch searchLibrary(const char* fileName);

// The file MODULE was loaded from.
std::string modulePath(ModuleHandle module);

}  // namespace kelvix::platform
