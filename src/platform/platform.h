// The platform: the only part of Kelvix that knows which operating system it runs on. The rest of
// Kelvix asks it, through these headers (only the DLLs' entry points include <windows.h>, for
// DllMain's own types), for
//   - platform.h: loading a library from trusted folders and finding its procedures, a line for a
//     watching debugger, and the process's environment;
//   - threads.h: the steady microsecond clock, a sleep, the plain OS lock (Mutex, MutexHeld) and
//     its Condition, and a thread of Kelvix's own that keeps the module loaded while it runs;
//   - bounded_lock.h: the lock whose wait gives up (BoundedLock, LockHold), and the one parking
//     where its takers sleep;
//   - floating_point_guard.h: the floating-point settings every export computes in;
//   - keyboard_layouts.h: the player's keyboard layout and the key of a virtual-key code on it;
//   - process_end.h: whether the process is ending, when no other thread can be waited for;
//   - runtime_unload.h (Windows): what the linked-in runtime keeps of a DLL unloaded mid-process;
//   - diagnostics.h, windows_error_text.h (the checked build and the player): the debugger, and why
//     a library did not load, in words.
// What the OS refuses comes back as null, false or nothing, never as an exception through an
// export. Each idea has one implementation per OS, in a file named for the OS and the concern
// (windows_module.cpp and posix_module.cpp for the library loading above, windows_environment.cpp
// and posix_environment.cpp for the debugger line and the environment, windows_threads.cpp and
// posix_threads.cpp, and so on), and CMake builds one OS's files only.
#pragma once

#include <string>

namespace kelvix::platform {

using ModuleHandle = void*;
using ProcedureAddress = void (*)();

// Loads the library FILE_NAME from trusted places only: the program's own folder, the system
// folder, then each absolute folder on PATH, by full path. The current working directory is
// never searched as such, so a file planted there is never run inside the game.
// Returns null when no copy could be loaded.
ModuleHandle loadLibrarySafely(const char* fileName) noexcept;

// The address MODULE exports under NAME, or null.
ProcedureAddress findProcedure(ModuleHandle module, const char* name) noexcept;

// The file name this OS gives the shared library BASE_NAME ("kelvix" -> "kelvix.dll").
std::string sharedLibraryFileName(const std::string& baseName);

// Hands LINE and an end of line to a debugger or debug-output viewer watching the process, where
// the OS has one (OutputDebugStringA on Windows): most games have no console to read. Allocates nothing.
void writeDebuggerLine(const char* line) noexcept;

// True when the process's environment variable NAME is exactly VALUE (at most 15 characters), as
// it is now: a game may set it for itself before it loads Kelvix.
bool environmentVariableIs(const char* name, const char* value) noexcept;

}  // namespace kelvix::platform
