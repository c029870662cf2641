// Held around every call into the vendor's SDK. The vendor does not say that its SDK may be called
// from two threads at once, so Kelvix never does: two devices displayed from two threads take
// turns at the SDK, each for its create, set and delete.
#pragma once

#include <cstdint>

#include "platform/bounded_lock.h"

namespace kelvix {

// The longest any call waits for a lock that another thread holds. Past it the other thread is
// taken to be stuck (inside the SDK, most likely): the call leaves alone what the lock keeps and
// returns, and later calls do not wait for that thread again until it comes out.
inline constexpr std::uint32_t lockWaitMilliseconds = 1000;

extern platform::BoundedLock sdkLock;

class SdkTurn : public platform::LockHold {
public:
    SdkTurn() noexcept : LockHold(sdkLock, lockWaitMilliseconds) {}
};

}  // namespace kelvix
