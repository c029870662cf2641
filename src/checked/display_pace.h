// The pace of one device's displays: more than 100 within one second is faster than the vendor's
// service takes frames. Times are the platform's microseconds, fine enough that a game displaying at
// exactly 100 a second is never taken for one displaying faster.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "interface/sdk_procedures.h"

namespace kelvix::checked {

class DisplayPace {
public:
    static constexpr std::size_t limit = sdkFramesPerSecond;  // displays within one window
    static constexpr std::uint64_t windowMicroseconds = 1000000;

    // Counts a display at NOW; true when it is more than the limit within less than the window.
    bool tooFast(std::uint64_t now) noexcept {
        std::uint64_t& oldest = times_[displays_ % limit];
        const bool fast = displays_ >= limit && now - oldest < windowMicroseconds;
        oldest = now;
        ++displays_;
        return fast;
    }

private:
    std::array<std::uint64_t, limit> times_{};  // the last displays' times, the oldest next in turn
    std::size_t displays_ = 0;
};

}  // namespace kelvix::checked
