#include "platform/bounded_lock.h"

namespace kelvix::platform {
namespace {

// What a hold takes as the process ends in place of a lock found held.
constinit BoundedLock standingAside;

}  // namespace

BoundedLock* takeContended(BoundedLock& lock, std::uint32_t waitMilliseconds) noexcept {
    if (processEnding()) return &standingAside;
    return lock.acquireContended(waitMilliseconds) ? &lock : nullptr;
}

bool BoundedLock::acquireContended(std::uint32_t waitMilliseconds) noexcept {
    parking::enter();
    for (;;) {
        std::uint32_t state = state_.load(std::memory_order_relaxed);
        if (state == unheld) {
            if (state_.compare_exchange_weak(state, held, std::memory_order_acquire, std::memory_order_relaxed)) break;
            continue;
        }
        if (state == givenUp) {
            parking::leave();
            return false;
        }
        // The holder must know that someone waits before it gives the lock back: it then hands it
        // over inside the parking, which this thread holds until it sleeps.
        if (state == held &&
            !state_.compare_exchange_weak(state, heldWithWaiters, std::memory_order_relaxed, std::memory_order_relaxed))
            continue;
        Waiter self;
        (lastWaiter_ != nullptr ? lastWaiter_->next : firstWaiter_) = &self;
        lastWaiter_ = &self;
        std::uint64_t remaining = std::uint64_t{waitMilliseconds} * 1000u;
        while (!self.granted && remaining != 0) parking::sleep(remaining);
        if (self.granted) break;
        // The holder is stuck: later takers only try, until it hands the lock over.
        leaveQueue(self);
        state = heldWithWaiters;
        state_.compare_exchange_strong(state, givenUp, std::memory_order_relaxed, std::memory_order_relaxed);
        parking::leave();
        return false;
    }
    parking::leave();
    return true;
}

void BoundedLock::handOver() noexcept {
    // As the process ends the waiters are gone with their threads, and the parking may be held by
    // one of them for good.
    if (processEnding()) {
        state_.store(unheld, std::memory_order_release);
        return;
    }
    parking::enter();
    Waiter* const first = firstWaiter_;
    if (first == nullptr) {
        // Every waiter's time ran out.
        state_.store(unheld, std::memory_order_release);
        parking::leave();
        return;
    }
    firstWaiter_ = first->next;
    if (firstWaiter_ == nullptr) lastWaiter_ = nullptr;
    state_.store(firstWaiter_ != nullptr ? heldWithWaiters : held, std::memory_order_relaxed);
    first->granted = true;
    parking::leave();
    parking::wakeAll();
}

void BoundedLock::leaveQueue(Waiter& waiter) noexcept {
    Waiter* previous = nullptr;
    for (Waiter* each = firstWaiter_; each != nullptr; previous = each, each = each->next) {
        if (each != &waiter) continue;
        (previous != nullptr ? previous->next : firstWaiter_) = waiter.next;
        if (lastWaiter_ == &waiter) lastWaiter_ = previous;
        return;
    }
}

}  // namespace kelvix::platform
