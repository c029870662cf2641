// The guard on its own: inside it every exception is masked and Kelvix's rounding holds, so work
// that raises each exception on the SSE and on the x87 side does not trap; after it the game has
// its settings back exactly, flags included.
#include "platform/floating_point_guard.h"

#include <gtest/gtest.h>

#include "floating_point_settings.h"

namespace {

using kelvix::platform::FloatingPointGuard;

// Raises invalid, divide-by-zero, overflow, underflow and inexact in SSE arithmetic, and invalid
// on the x87. Every operand goes through memory the compiler cannot see into.
void raiseEveryException() {
    volatile double zero = 0.0;
    volatile double huge = 1e308;
    volatile double tiny = 1e-308;
    volatile double sink = 0.0;
    sink = zero / zero;
    sink = 1.0 / zero;
    sink = huge * huge;
    sink = tiny / huge;
    sink = 1.0 / 3.0 + zero;
    (void)sink;
    asm volatile("fldz\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "st", "st(1)");
}

TEST(FloatingPointGuard, ComputesInKelvixsSettingsAndGivesTheGameItsOwnBack) {
    for (const test::FloatingPointSettings& game : test::gameSettings) {
        test::applySettings(game);
        test::FloatingPointSettings inside{};
        {
            const FloatingPointGuard guard;
            inside = test::currentSettings("inside");
            raiseEveryException();
        }
        const test::FloatingPointSettings after = test::currentSettings("after");
        test::applySettings(test::defaultSettings);
        EXPECT_EQ(inside.mxcsr & ~FloatingPointGuard::mxcsrFlags, FloatingPointGuard::kelvixMxcsr)
            << game.name << ": inside the guard " << inside.describe();
        EXPECT_TRUE(FloatingPointGuard::x87ComputesAsKelvix(inside.x87Control))
            << game.name << ": inside the guard " << inside.describe();
        EXPECT_TRUE(after.sameAs(game))
            << game.name << ": " << game.describe() << " came back as " << after.describe();
    }
}

}  // namespace
