// How a double from the game becomes an integer: truncation toward zero, with one answer,
// -2147483648, for NaN and everything outside the signed 32-bit range. A plain cast of such a
// double is undefined in C++, so the range is tested first.
#pragma once

#include <cstdint>

namespace kelvix {

constexpr std::int32_t truncateToInt32(double value) noexcept {
    // Written so that NaN fails the test: every comparison with NaN is false.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
    return INT32_MIN;
}

// A colour channel: the truncated integer's low 8 bits (256 -> 0, -1 -> 255, 300 -> 44).
constexpr std::uint32_t truncateToChannel(double value) noexcept {
    return static_cast<std::uint32_t>(truncateToInt32(value)) & 0xFFu;
}

}  // namespace kelvix
