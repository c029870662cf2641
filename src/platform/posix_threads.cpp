// POSIX: pthread mutexes and condition variables on the monotonic clock, and a detached thread.
// Neither the mutex nor the condition variable holds anything to destroy on Linux: they are not.
// A shared object is not pinned by its thread: the sending thread is stopped before it unloads.
#include "platform/threads.h"

#include <pthread.h>
#include <time.h>

#include <new>

namespace kelvix::platform {
namespace {

static_assert(sizeof(pthread_mutex_t) <= 64 && sizeof(pthread_cond_t) <= 64);

pthread_mutex_t* mutexOf(unsigned char* storage) noexcept {
    return std::launder(reinterpret_cast<pthread_mutex_t*>(storage));
}
pthread_cond_t* conditionOf(unsigned char* storage) noexcept {
    return std::launder(reinterpret_cast<pthread_cond_t*>(storage));
}

void* runOwnThread(void* parameter) {
    const OwnThread& thread = *static_cast<const OwnThread*>(parameter);
    thread.body(thread.argument);
    return nullptr;
}

}  // namespace

std::uint64_t steadyMicroseconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

void sleepMilliseconds(std::uint32_t milliseconds) noexcept {
    timespec wait{static_cast<time_t>(milliseconds / 1000u), static_cast<long>(milliseconds % 1000u) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

Mutex::Mutex() noexcept : storage_{} { ::new (static_cast<void*>(storage_)) pthread_mutex_t(PTHREAD_MUTEX_INITIALIZER); }
void Mutex::lock() noexcept { pthread_mutex_lock(mutexOf(storage_)); }
void Mutex::unlock() noexcept { pthread_mutex_unlock(mutexOf(storage_)); }

Condition::Condition() noexcept : storage_{} {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(conditionOf(storage_), &attributes);
    pthread_condattr_destroy(&attributes);
}
void Condition::wait(Mutex& lock, std::uint32_t milliseconds) noexcept {
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const long nanoseconds = until.tv_nsec + static_cast<long>(milliseconds % 1000u) * 1000000L;
    until.tv_sec += static_cast<time_t>(milliseconds / 1000u) + static_cast<time_t>(nanoseconds / 1000000000L);
    until.tv_nsec = nanoseconds % 1000000000L;
    pthread_cond_timedwait(conditionOf(storage_), mutexOf(lock.storage_), &until);
}
void Condition::wakeAll() noexcept { pthread_cond_broadcast(conditionOf(storage_)); }

bool startOwnThread(OwnThread& thread) noexcept {
    pthread_t handle;
    if (pthread_create(&handle, nullptr, &runOwnThread, &thread) != 0) return false;
    pthread_detach(handle);
    return true;
}

}  // namespace kelvix::platform
