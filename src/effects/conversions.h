// How a double from the game becomes an integer: truncation toward zero, with one answer,
// -2147483648, for NaN and everything outside the signed 32-bit range. A plain cast of such a
// double is undefined in C++, so the range is tested first.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvix {

constexpr std::int32_t truncateToInt32(double value) noexcept {
#if defined(__SSE2__)
    // SSE2's truncating conversion gives exactly this answer, -2147483648 included, by definition
    // of the instruction: one instruction where the tests below take six, in every export.
    if (!std::is_constant_evaluated()) return _mm_cvttsd_si32(_mm_set_sd(value));
#endif
    // Written so that NaN fails the test: every comparison with NaN is false.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
    return INT32_MIN;
}

// A colour channel: the truncated integer's low 8 bits (256 -> 0, -1 -> 255, 300 -> 44).
constexpr std::uint32_t truncateToChannel(double value) noexcept {
    return static_cast<std::uint32_t>(truncateToInt32(value)) & 0xFFu;
}

// A double rounded to single precision, to nearest. A finite double beyond float's range has no
// defined conversion in C++, so the rounding to infinity that IEEE arithmetic gives is written out:
// from FLT_MAX plus half its last place upward the nearest float is infinity.
constexpr float roundToFloat(double value) noexcept {
    static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
    constexpr double firstToInfinity = 0x1.ffffffp+127;
    if (value >= firstToInfinity) return std::numeric_limits<float>::infinity();
    if (value <= -firstToInfinity) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);  // NaN stays NaN, infinities stay infinite
}

}  // namespace kelvix
