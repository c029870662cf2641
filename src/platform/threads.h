// What Kelvix's sending thread needs of the OS: a monotonic clock, the plain OS lock and its
// condition with a bounded wait, and a thread of Kelvix's own that keeps the module loaded while it runs.
// One implementation per OS (windows_threads.cpp, posix_threads.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvix::platform {

// Microseconds since some fixed moment, never going back, from a clock finer than a millisecond:
// the sending thread's pacing and the checked build's pace and waits read it.
std::uint64_t steadyMicroseconds() noexcept;
// The same clock in milliseconds.
inline std::uint64_t steadyMilliseconds() noexcept { return steadyMicroseconds() / 1000u; }

// Sleeps the calling thread for about MILLISECONDS.
void sleepMilliseconds(std::uint32_t milliseconds) noexcept;

// The plain OS lock, for short critical sections (the lock whose wait gives up is BoundedLock,
// bounded_lock.h); neither copied nor moved, made without a call that could
// fail, and gone with nothing to give back (a Kelvix that unloads leaves no lock behind in use).
class Mutex {
public:
    Mutex() noexcept;
    ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() noexcept;
    void unlock() noexcept;

private:
    friend class Condition;
    alignas(16) unsigned char storage_[64];
};

// A condition a thread waits for under a Mutex, woken by another; every wait is bounded.
class Condition {
public:
    Condition() noexcept;
    ~Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // Releases LOCK, waits until woken or MILLISECONDS have passed (perhaps sooner), takes LOCK again.
    void wait(Mutex& lock, std::uint32_t milliseconds) noexcept;
    void wakeAll() noexcept;

private:
    alignas(16) unsigned char storage_[64];
};

// Holds a Mutex for a scope.
class MutexHeld {
public:
    explicit MutexHeld(Mutex& lock) noexcept : lock_(lock) { lock_.lock(); }
    ~MutexHeld() { lock_.unlock(); }
    MutexHeld(const MutexHeld&) = delete;
    MutexHeld& operator=(const MutexHeld&) = delete;

private:
    Mutex& lock_;
};

// A thread of Kelvix's own: what it runs, and what the OS keeps for it. Its owner keeps it for as
// long as the thread may run, so that starting one allocates nothing.
struct OwnThread {
    void (*body)(void*) noexcept = nullptr;
    void* argument = nullptr;
    void* module = nullptr;  // Windows: the reference to Kelvix's module the thread holds
};

// Starts a thread that runs THREAD.body(THREAD.argument) and ends. On Windows it first takes a
// reference to the module that holds Kelvix, and ends by letting it go in the same call that ends
// the thread (FreeLibraryAndExitThread), so that the module stays loaded for as long as the thread
// may still run its code. Returns false when no thread could be started.
bool startOwnThread(OwnThread& thread) noexcept;

}  // namespace kelvix::platform
