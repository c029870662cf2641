// The checked build's rules that need no game: the pace of displays by their times, and the clock
// it reads them from.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "checked/display_pace.h"
#include "platform/diagnostics.h"
#include "platform/threads.h"

namespace kelvix::checked {
namespace {

struct PaceCase {
    const char* name;
    std::uint64_t spacing;              // microseconds between displays
    int displays;
    std::optional<int> firstTooFast;    // the display (from 0) first found too fast, if any
};

constexpr PaceCase paceCases[] = {
    {"exactly 100 a second", 10000, 1000, std::nullopt},
    {"a microsecond faster than 100 a second", 9999, 1000, 100},
    {"60 a second", 16667, 1000, std::nullopt},
    {"all at once", 0, 150, 100},
    {"a hundred at once, then no more", 0, 100, std::nullopt},
};

TEST(DisplayPace, CountsTheDisplaysWithinOneSecond) {
    for (const PaceCase& c : paceCases) {
        DisplayPace pace;
        std::optional<int> first;
        for (int display = 0; display < c.displays; ++display)
            if (pace.tooFast(1000000u + static_cast<std::uint64_t>(display) * c.spacing) && !first) first = display;
        EXPECT_EQ(first, c.firstTooFast) << c.name;
    }
}

// A clock that steps by 15.6 ms (or by 1 ms) takes a game at exactly 100 displays a second for one
// above it now and then: the pace needs steps below a millisecond.
TEST(MonotonicMicroseconds, StepsByLessThanAMillisecondAndNeverGoesBack) {
    const std::uint64_t start = platform::steadyMicroseconds();
    std::uint64_t previous = start;
    std::uint64_t step = 0;
    for (long read = 0; read < 100000000 && step == 0; ++read) {
        const std::uint64_t now = platform::steadyMicroseconds();
        ASSERT_GE(now, previous);
        step = now - previous;
        previous = now;
    }
    EXPECT_GT(step, 0u) << "the clock never moved";
    EXPECT_LT(step, 1000u) << "the clock stepped by " << step << " microseconds";
}

}  // namespace
}  // namespace kelvix::checked
