// A lock that costs one interlocked operation to take and one to give back while no other thread
// holds it, needs nothing made or destroyed (constant-initialised, so it works before any
// constructor and after every destructor), and never waits for ever: a game must not hang
// because another of its threads is stuck inside the vendor's SDK while holding one.
//
// A thread that finds it held sleeps (the OS's own wait, no spinning) until the holder hands it over
// (to the threads that wait, in the order they came) or the wait it was allowed runs out. Once a wait has run out, the lock is marked given up:
// later takers only try it, without waiting, until its holder gives it back, so a holder stuck for
// good costs the game one wait and then nothing. Not recursive: a thread that takes a lock it
// holds waits out its bound and does not get it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/process_end.h"

namespace kelvix::platform {

class BoundedLock {
public:
    constexpr BoundedLock() noexcept = default;
    BoundedLock(const BoundedLock&) = delete;
    BoundedLock& operator=(const BoundedLock&) = delete;

    // Takes the lock, waiting at most WAIT_MILLISECONDS; false when it could not be had.
    bool acquire(std::uint32_t waitMilliseconds) noexcept { return tryAcquire() || acquireContended(waitMilliseconds); }

    // Takes the lock if nobody holds it, without waiting.
    bool tryAcquire() noexcept {
        std::uint32_t expected = unheld;
        // Whichever way it goes, what follows is the export's own work: nothing here may make the
        // compiler take that for rarely run code.
        return __builtin_expect(
            state_.compare_exchange_strong(expected, held, std::memory_order_acquire, std::memory_order_relaxed), 1);
    }

    // After tryAcquire failed: waits for the lock at most WAIT_MILLISECONDS.
    [[gnu::noinline]] bool acquireContended(std::uint32_t waitMilliseconds) noexcept;

    // Gives back a lock this thread took. When others wait, it goes straight to the one that has
    // waited longest, never through unheld: a thread that gives it back and takes it again at once
    // cannot keep the sleepers out, and each of them waits only for those ahead of it.
    void release() noexcept {
        std::uint32_t expected = held;
        if (__builtin_expect(
                !state_.compare_exchange_strong(expected, unheld, std::memory_order_release, std::memory_order_relaxed), 0))
            handOver();
    }

private:
    // held: nobody waits. heldWithWaiters: threads may be asleep on it, and the holder hands it to
    // the first. givenUp: held, and a wait for it ran out; the holder hands it over the same way.
    static constexpr std::uint32_t unheld = 0;
    static constexpr std::uint32_t held = 1;
    static constexpr std::uint32_t heldWithWaiters = 2;
    static constexpr std::uint32_t givenUp = 3;

    // A thread asleep on the lock, in the order they came, on the sleeper's own stack.
    struct Waiter {
        Waiter* next = nullptr;
        bool granted = false;  // the lock is this thread's now
    };

    [[gnu::noinline]] void handOver() noexcept;
    void leaveQueue(Waiter& waiter) noexcept;

    std::atomic<std::uint32_t> state_{unheld};
    // Read and written only inside the parking.
    Waiter* firstWaiter_ = nullptr;
    Waiter* lastWaiter_ = nullptr;
};

// After LOCK.tryAcquire() failed: the lock to give back at the scope's end. LOCK once this thread
// has it (waiting at most WAIT_MILLISECONDS), null when it could not be had, or, as the process
// ends, a lock nobody takes: the OS has then ended the other threads wherever they were, perhaps
// holding LOCK for good, so it is not waited for and the caller runs alone, as the only thread
// left (giving that one back changes nothing). Out of line, so that a hold stays one pointer in a
// register.
[[gnu::noinline]] BoundedLock* takeContended(BoundedLock& lock, std::uint32_t waitMilliseconds) noexcept;

// One lock held for a scope: taken as it is made (at most WAIT_MILLISECONDS), given back as it ends.
// As the process ends a lock found held is not waited for, and the scope counts as entered.
class LockHold {
public:
    LockHold(BoundedLock& lock, std::uint32_t waitMilliseconds) noexcept : lock_(&lock) {
        if (!lock.tryAcquire()) [[unlikely]]
            lock_ = takeContended(lock, waitMilliseconds);
    }
    ~LockHold() {
        if (lock_ != nullptr) lock_->release();
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

    // False when the lock could not be had in time: leave alone what it keeps.
    bool entered() const noexcept { return lock_ != nullptr; }

private:
    BoundedLock* lock_;  // the lock given back at the scope's end; null when not entered
};

// Where a BoundedLock's takers sleep: one place for the whole process, whose own lock is held only
// for a few instructions at a time (windows_parking.cpp, posix_parking.cpp).
namespace parking {
void enter() noexcept;
void leave() noexcept;
// With the parking entered: sleeps until woken or until REMAINING_MICROSECONDS have passed, and
// enters it again; takes the time slept, on the steady clock, off REMAINING_MICROSECONDS (0 when
// it ran out).
void sleep(std::uint64_t& remainingMicroseconds) noexcept;
// Wakes every sleeper; each looks at its own lock again.
void wakeAll() noexcept;
}  // namespace parking

}  // namespace kelvix::platform
