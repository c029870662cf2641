#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/conversions.h"

namespace kelvix {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Int32Case {
    double input;
    std::int32_t expected;
};

constexpr Int32Case int32Cases[] = {
    {0.0, 0},
    {-0.0, 0},
    {2.9, 2},
    {-2.9, -2},
    {-0.5, 0},
    {2147483647.0, 2147483647},
    {2147483647.9, 2147483647},
    {-2147483648.0, INT32_MIN},
    {-2147483648.9, INT32_MIN},
    {2147483648.0, INT32_MIN},
    {-2147483649.0, INT32_MIN},
    {1e300, INT32_MIN},
    {-1e300, INT32_MIN},
    {inf, INT32_MIN},
    {-inf, INT32_MIN},
    {nan, INT32_MIN},
    {std::numeric_limits<double>::denorm_min(), 0},
};

// At run time the conversion is one SSE2 instruction; in constant evaluation it is the range tests.
// Both must give every answer of the table.
constexpr bool constantEvaluationAgrees() {
    for (const Int32Case& c : int32Cases)
        if (truncateToInt32(c.input) != c.expected) return false;
    return true;
}
static_assert(constantEvaluationAgrees());

TEST(TruncateToInt32, TruncatesTowardZeroAndMapsEverythingElseToTheMinimum) {
    for (const Int32Case& c : int32Cases) EXPECT_EQ(truncateToInt32(c.input), c.expected) << "input " << c.input;
}

TEST(TruncateToChannel, KeepsTheLowEightBitsOfTheTruncatedInteger) {
    const Int32Case cases[] = {
        {12.9, 12}, {255.0, 255}, {256.0, 0}, {300.0, 44}, {-1.0, 255}, {-0.9, 0}, {1e300, 0}, {nan, 0}, {-inf, 0},
    };
    for (const Int32Case& c : cases)
        EXPECT_EQ(truncateToChannel(c.input), static_cast<std::uint32_t>(c.expected)) << "input " << c.input;
}

TEST(RoundToFloat, RoundsToNearestAndOverflowsToInfinity) {
    constexpr float infF = std::numeric_limits<float>::infinity();
    constexpr float maxF = std::numeric_limits<float>::max();
    struct Case {
        double input;
        float expected;
    };
    const Case cases[] = {
        {0.6, 0.6f},
        {-0.6, -0.6f},
        {0x1.000001p0, 1.0f},             // a tie goes to the even neighbour
        {0x1.0000018p0, 0x1.000002p0f},   // above the tie: up
        {maxF, maxF},
        {0x1.fffffefffffffp+127, maxF},   // just below half a place above FLT_MAX
        {0x1.ffffffp+127, infF},          // exactly half a place: to even, which is infinity
        {-0x1.ffffffp+127, -infF},
        {1e300, infF},
        {-1e300, -infF},
        {inf, infF},
        {-inf, -infF},
        {1e-300, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(roundToFloat(c.input), c.expected) << "input " << c.input;
    EXPECT_TRUE(std::signbit(roundToFloat(-0.0)));
    EXPECT_TRUE(std::signbit(roundToFloat(-1e-300)));
    EXPECT_TRUE(std::isnan(roundToFloat(nan)));
}

}  // namespace
}  // namespace kelvix
