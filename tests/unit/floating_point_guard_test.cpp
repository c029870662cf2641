// The guard on its own: inside it every exception is masked and Kelvix's rounding holds, so work
// that raises each exception on the SSE and on the x87 side does not trap; after it the game has
// its settings back exactly, flags included, whatever settings the body left (as an SDK may).
#include "platform/floating_point_guard.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// What the body leaves behind: an SDK's own settings, with or without raising a flag (a change of
// the x87 control word alone must be found as surely as one that comes with flags).
struct BodySettings {
    const char* name;
    bool raisesEveryException;
    std::uint32_t mxcsr;       // 0: left as the guard set it
    std::uint16_t x87Control;  // 0: left as the guard set it
};
constexpr BodySettings bodySettings[] = {
    {"every flag, nothing of its own", true, 0, 0},
    {"24-bit x87 precision alone", false, 0, 0x007F},
    {"x87 rounding toward zero at 24 bits and every flag", true, 0, 0x0C7F},
    {"MXCSR rounding toward zero alone", false, 0x7F80, 0},
    {"both words, FTZ with DAZ and every flag", true, 0x9FC0, 0x0C7F},
};

TEST(FloatingPointGuard, ComputesInKelvixsSettingsAndGivesTheGameItsOwnBack) {
    for (const BodySettings& body : bodySettings) {
        for (const test::FloatingPointSettings& game : test::gameSettings) {
            test::applySettings(game);
            test::FloatingPointSettings inside{};
            {
                const FloatingPointGuard guard;
                inside = test::currentSettings("inside");
                if (body.raisesEveryException) raiseEveryException();
                if (body.mxcsr != 0) asm volatile("ldmxcsr %0" : : "m"(body.mxcsr) : "memory");
                if (body.x87Control != 0) asm volatile("fldcw %0" : : "m"(body.x87Control) : "memory");
            }
            const test::FloatingPointSettings after = test::currentSettings("after");
            test::applySettings(test::defaultSettings);
            EXPECT_EQ(inside.mxcsr & ~FloatingPointGuard::mxcsrFlags, FloatingPointGuard::kelvixMxcsr)
                << game.name << ": inside the guard " << inside.describe();
            EXPECT_TRUE(FloatingPointGuard::x87ComputesAsKelvix(inside.x87Control))
                << game.name << ": inside the guard " << inside.describe();
            EXPECT_TRUE(after.sameAs(game)) << game.name << ", the body leaving " << body.name << ": "
                                            << game.describe() << " came back as " << after.describe();
        }
    }
}

}  // namespace
