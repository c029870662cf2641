// Windows: the parking is a slim reader/writer lock and a condition variable, both constant:
// nothing to create or destroy, and no kernel call unless a thread actually sleeps.
#include <windows.h>

#include "platform/bounded_lock.h"

namespace kelvix::platform::parking {
namespace {

SRWLOCK parkingLock = SRWLOCK_INIT;
CONDITION_VARIABLE sleepers = CONDITION_VARIABLE_INIT;

}  // namespace

void enter() noexcept { AcquireSRWLockExclusive(&parkingLock); }

void leave() noexcept { ReleaseSRWLockExclusive(&parkingLock); }

void sleep(std::uint32_t& remainingMilliseconds) noexcept {
    const ULONGLONG start = GetTickCount64();
    // INFINITE is never asked for: a bound of that many milliseconds waits a little less.
    const DWORD wait = remainingMilliseconds < INFINITE ? remainingMilliseconds : INFINITE - 1;
    SleepConditionVariableSRW(&sleepers, &parkingLock, wait, 0);
    const ULONGLONG slept = GetTickCount64() - start;
    remainingMilliseconds = slept >= remainingMilliseconds ? 0 : remainingMilliseconds - static_cast<std::uint32_t>(slept);
}

void wakeAll() noexcept { WakeAllConditionVariable(&sleepers); }

}  // namespace kelvix::platform::parking
