#include "platform/bounded_lock.h"

namespace kelvix::platform {

bool BoundedLock::acquireContended(std::uint32_t waitMilliseconds) noexcept {
    std::uint32_t remaining = waitMilliseconds;
    parking::enter();
    for (;;) {
        std::uint32_t state = state_.load(std::memory_order_relaxed);
        if (state == unheld || state == handedOver) {
            // Taken as if others waited: one needless wake at most, never a sleeper left asleep.
            if (state_.compare_exchange_weak(state, heldWithWaiters, std::memory_order_acquire,
                                             std::memory_order_relaxed))
                break;
            continue;
        }
        if (state == givenUp) {
            parking::leave();
            return false;
        }
        // The holder must know that someone sleeps before this thread does: it hands the lock over
        // before it wakes the parking, which it can enter only once this thread sleeps.
        if (state == held &&
            !state_.compare_exchange_weak(state, heldWithWaiters, std::memory_order_relaxed, std::memory_order_relaxed))
            continue;
        if (remaining == 0) {
            // Given back meanwhile: look again. Otherwise the holder is stuck: later takers only try.
            state = heldWithWaiters;
            if (!state_.compare_exchange_strong(state, givenUp, std::memory_order_relaxed, std::memory_order_relaxed) &&
                state != givenUp)
                continue;
            parking::leave();
            return false;
        }
        parking::sleep(remaining);
    }
    parking::leave();
    return true;
}

void BoundedLock::handOver() noexcept {
    // Only the holder changes a held lock's state but for the waiters' marks, which this replaces.
    state_.store(handedOver, std::memory_order_release);
    // Entering the parking waits for a taker between its look at the lock and its sleep.
    parking::enter();
    parking::leave();
    parking::wakeAll();
}

}  // namespace kelvix::platform
