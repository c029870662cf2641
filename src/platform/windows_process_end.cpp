// Windows: Kelvix's own flag, and ntdll's RtlDllShutdownInProgress, which is true from the moment
// the loader begins to detach modules for the process's exit, before any of them is told.
#include "platform/process_end.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "platform/platform.h"

namespace kelvix::platform {
namespace {

std::atomic<bool> markedEnding{false};

// Found as Kelvix loads, so that no call looks it up under the loader's lock.
using ShutdownInProgress = BOOLEAN(WINAPI*)();
ShutdownInProgress findShutdownInProgress() noexcept {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const FARPROC found = ntdll != nullptr ? GetProcAddress(ntdll, "RtlDllShutdownInProgress") : nullptr;
    ShutdownInProgress procedure = nullptr;
    static_assert(sizeof procedure == sizeof found);
    if (found != nullptr) std::memcpy(&procedure, &found, sizeof procedure);
    return procedure;
}
const ShutdownInProgress shutdownInProgress = findShutdownInProgress();

}  // namespace

bool processEnding() noexcept {
    return markedEnding.load(std::memory_order_relaxed) || (shutdownInProgress != nullptr && shutdownInProgress() != 0);
}

void markProcessEnding(bool ending) noexcept { markedEnding.store(ending, std::memory_order_relaxed); }

void writeLineWithoutLocks(const char* line) noexcept {
    // A thread ended inside printf holds the C runtime's lock of stdout for good: the handle itself
    // has none. "\r\n", as the runtime's text mode writes a line's end.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(output, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
        WriteFile(output, "\r\n", 2, &written, nullptr);
    }
    writeDebuggerLine(line);
}

}  // namespace kelvix::platform
