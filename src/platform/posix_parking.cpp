// POSIX: the parking is a mutex and a condition variable, both constant: nothing to create or
// destroy. The time slept is measured on Kelvix's steady clock; each sleep is asked of the realtime
// clock (the clock of a constant condition variable) for at most a tenth of a second, so that a
// change of the date cannot stretch a bound.
#include <pthread.h>
#include <time.h>

#include "platform/bounded_lock.h"
#include "platform/threads.h"

namespace kelvix::platform::parking {
namespace {

pthread_mutex_t parkingLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t sleepers = PTHREAD_COND_INITIALIZER;

constexpr std::uint64_t longestSleepMicroseconds = 100000;
constexpr long nanosecondsPerMicrosecond = 1000;
constexpr long nanosecondsPerSecond = 1000000000;

}  // namespace

void enter() noexcept { pthread_mutex_lock(&parkingLock); }

void leave() noexcept { pthread_mutex_unlock(&parkingLock); }

void sleep(std::uint64_t& remainingMicroseconds) noexcept {
    const std::uint64_t start = steadyMicroseconds();
    const std::uint64_t wait =
        remainingMicroseconds < longestSleepMicroseconds ? remainingMicroseconds : longestSleepMicroseconds;
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += static_cast<long>(wait) * nanosecondsPerMicrosecond;
    until.tv_sec += until.tv_nsec / nanosecondsPerSecond;
    until.tv_nsec %= nanosecondsPerSecond;
    pthread_cond_timedwait(&sleepers, &parkingLock, &until);
    const std::uint64_t slept = steadyMicroseconds() - start;
    remainingMicroseconds = slept >= remainingMicroseconds ? 0 : remainingMicroseconds - slept;
}

void wakeAll() noexcept { pthread_cond_broadcast(&sleepers); }

}  // namespace kelvix::platform::parking
