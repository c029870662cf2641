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

void sleep(std::uint32_t& remainingMilliseconds) noexcept {
    const std::uint64_t start = steadyMilliseconds();
    // INFINITE is never asked for: a bound of that many milliseconds waits a little less.
    const DWORD wait = remainingMilliseconds < INFINITE ? remainingMilliseconds : INFINITE - 1;
    SleepConditionVariableSRW(&sleepers, &parkingLock, wait, 0);
    const std::uint64_t slept = steadyMilliseconds() - start;
    remainingMilliseconds = slept >= remainingMilliseconds ? 0 : remainingMilliseconds - static_cast<std::uint32_t>(slept);
}

void wakeAll() noexcept { WakeAllConditionVariable(&sleepers); }

}  // namespace kelvix::platform::parking
