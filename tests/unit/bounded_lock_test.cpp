// The lock on its own: taken and given back alone; refused, after its wait, while another thread
// holds it, and taken again once that thread gives it back; handed to a thread asleep on it; and,
// as the process ends, entered without being taken even when a thread that is gone still holds it.
#include "platform/bounded_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using kelvix::platform::BoundedLock;
using kelvix::platform::LockHold;
using kelvix::platform::markProcessEnding;

// LOCK held by a thread of its own from construction until letGo().
class OtherHolder {
public:
    explicit OtherHolder(BoundedLock& lock) : lock_(lock), thread_([this] { hold(); }) {
        while (!holding_.load()) std::this_thread::yield();
    }
    ~OtherHolder() {
        letGo();
        thread_.join();
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    void letGo() noexcept { letGo_.store(true); }

private:
    void hold() {
        holding_.store(lock_.acquire(1000));
        while (!letGo_.load()) std::this_thread::yield();
        lock_.release();
    }

    BoundedLock& lock_;
    std::atomic<bool> holding_{false};
    std::atomic<bool> letGo_{false};
    std::thread thread_;
};

TEST(BoundedLock, IsTakenAndGivenBackAgainAndAgain) {
    BoundedLock lock;
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(lock.acquire(1000)) << "round " << round;
        lock.release();
    }
}

TEST(BoundedLock, IsRefusedWhileAnotherThreadHoldsItAndTakenOnceItIsGivenBack) {
    BoundedLock lock;
    {
        const OtherHolder other(lock);
        EXPECT_FALSE(lock.acquire(20));
        EXPECT_FALSE(lock.acquire(20)) << "a second taker, once a wait has run out";
    }
    ASSERT_TRUE(lock.acquire(1000));
    lock.release();
}

TEST(BoundedLock, IsHandedToAThreadAsleepOnIt) {
    BoundedLock lock;
    OtherHolder other(lock);
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        taken.store(lock.acquire(60000));
        lock.release();
    });
    // Most likely asleep by now; taken either way once the holder lets go.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other.letGo();
    waiter.join();
    EXPECT_TRUE(taken.load());
}

TEST(LockHold, EntersWithoutTakingTheLockAsTheProcessEnds) {
    BoundedLock lock;
    const OtherHolder other(lock);
    markProcessEnding(true);
    {
        const LockHold hold(lock, 60000);
        EXPECT_TRUE(hold.entered());
    }
    markProcessEnding(false);
    const LockHold hold(lock, 20);
    EXPECT_FALSE(hold.entered()) << "the other thread's lock is still its own";
}

}  // namespace
