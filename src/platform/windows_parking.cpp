// Windows: the parking is a slim reader/writer lock and a condition variable, both constant:
// nothing to create or destroy, and no kernel call unless a thread actually sleeps. The time slept
// is measured on Kelvix's steady clock.
#include <windows.h>

#include "platform/bounded_lock.h"
#include "platform/threads.h"

namespace kelvix::platform::parking {
namespace {

SRWLOCK parkingLock = SRWLOCK_INIT;
CONDITION_VARIABLE sleepers = CONDITION_VARIABLE_INIT;

}  // namespace

void enter() noexcept { AcquireSRWLockExclusive(&parkingLock); }

void leave() noexcept { ReleaseSRWLockExclusive(&parkingLock); }

void sleep(std::uint64_t& remainingMicroseconds) noexcept {
    const std::uint64_t start = steadyMicroseconds();
    // Whole milliseconds, rounded up; INFINITE is never asked for.
    const std::uint64_t milliseconds = (remainingMicroseconds + 999u) / 1000u;
    const DWORD wait = milliseconds < INFINITE ? static_cast<DWORD>(milliseconds) : INFINITE - 1;
    SleepConditionVariableSRW(&sleepers, &parkingLock, wait, 0);
    const std::uint64_t slept = steadyMicroseconds() - start;
    remainingMicroseconds = slept >= remainingMicroseconds ? 0 : remainingMicroseconds - slept;
}

void wakeAll() noexcept { WakeAllConditionVariable(&sleepers); }

}  // namespace kelvix::platform::parking
