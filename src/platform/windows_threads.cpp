// Windows: SRW locks, condition variables, QueryPerformanceCounter for a fine clock, and a thread
// that pins its module.
#include "platform/threads.h"

#include <windows.h>

#include <new>

namespace kelvix::platform {
namespace {

static_assert(sizeof(SRWLOCK) <= 64 && sizeof(CONDITION_VARIABLE) <= 64);

SRWLOCK* srwOf(unsigned char* storage) noexcept { return std::launder(reinterpret_cast<SRWLOCK*>(storage)); }
CONDITION_VARIABLE* conditionOf(unsigned char* storage) noexcept {
    return std::launder(reinterpret_cast<CONDITION_VARIABLE*>(storage));
}

DWORD WINAPI runOwnThread(void* parameter) {
    const OwnThread& thread = *static_cast<const OwnThread*>(parameter);
    auto* const module = static_cast<HMODULE>(thread.module);
    thread.body(thread.argument);
    // The thread's last instruction in Kelvix's code is this call: the module may be unloaded the
    // moment the reference goes, and the thread never comes back to it.
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

std::uint64_t steadyMicroseconds() noexcept {
    // The counter's frequency is fixed at boot and above 0 on every Windows since XP. Whole seconds
    // and the remainder apart, so that the ticks times a million cannot wrap.
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    const std::uint64_t perSecond = frequency.QuadPart > 0 ? static_cast<std::uint64_t>(frequency.QuadPart) : 1u;
    const std::uint64_t ticks = now.QuadPart > 0 ? static_cast<std::uint64_t>(now.QuadPart) : 0u;
    return ticks / perSecond * 1000000u + ticks % perSecond * 1000000u / perSecond;
}

void sleepMilliseconds(std::uint32_t milliseconds) noexcept { Sleep(milliseconds); }

Mutex::Mutex() noexcept : storage_{} { InitializeSRWLock(srwOf(storage_)); }
void Mutex::lock() noexcept { AcquireSRWLockExclusive(srwOf(storage_)); }
void Mutex::unlock() noexcept { ReleaseSRWLockExclusive(srwOf(storage_)); }

Condition::Condition() noexcept : storage_{} { InitializeConditionVariable(conditionOf(storage_)); }
void Condition::wait(Mutex& lock, std::uint32_t milliseconds) noexcept {
    SleepConditionVariableSRW(conditionOf(storage_), srwOf(lock.storage_), milliseconds, 0);
}
void Condition::wakeAll() noexcept { WakeAllConditionVariable(conditionOf(storage_)); }

bool startOwnThread(OwnThread& thread) noexcept {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&runOwnThread), &module))
        return false;
    thread.module = module;
    HANDLE handle = CreateThread(nullptr, 0, &runOwnThread, &thread, 0, nullptr);
    if (handle == nullptr) {
        FreeLibrary(module);
        return false;
    }
    CloseHandle(handle);
    return true;
}

}  // namespace kelvix::platform
