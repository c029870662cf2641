// Whether the process is ending, and how a line is written then. From the moment a process begins
// to end (ExitProcess, or main returning) its other threads are gone, wherever they were: a lock
// one of them held stays held and a thread Kelvix waits for never answers. Every export asks this
// one question before it locks or waits, whichever module is detached first: an engine's DLL that
// imports Kelvix is detached before it, and may still call from its own detach or destructors.
#pragma once

namespace kelvix::platform {

// True once the process has begun to end: Kelvix's own detach said so, or (on Windows) the loader
// has begun to detach modules for the process's exit.
bool processEnding() noexcept;

// Kelvix's detach as the process ends (DllMain's reserved argument not null) says true. Only a
// test takes it back, to go on in the same process.
void markProcessEnding(bool ending) noexcept;

// LINE and an end of line straight to the standard output's handle, and to a debugger, through no
// lock of the C runtime and with no allocation: for the lines written as the process ends.
void writeLineWithoutLocks(const char* line) noexcept;

}  // namespace kelvix::platform
