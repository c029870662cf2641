// The only part of Kelvix that knows which operating system it runs on: loading a library
// by file name and finding its procedures. One implementation per OS (windows.cpp, posix.cpp).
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

}  // namespace kelvix::platform
