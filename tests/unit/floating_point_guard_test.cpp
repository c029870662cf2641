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

// What the body leaves behind besides the flags it raises: an SDK's own settings.
struct BodySettings {
    const char* name;
    std::uint32_t mxcsr;       // 0: left as the guard set it
    std::uint16_t x87Control;  // 0: left as the guard set it
};
constexpr BodySettings bodySettings[] = {
    {"nothing of its own", 0, 0},
    {"24-bit x87 precision", 0, 0x007F},
    {"x87 rounding toward zero at 24 bits", 0, 0x0C7F},
    {"MXCSR rounding toward zero", 0x7F80, 0},
    {"both words, and FTZ with DAZ", 0x9FC0, 0x0C7F},
};

TEST(FloatingPointGuard, ComputesInKelvixsSettingsAndGivesTheGameItsOwnBack) {
    for (const BodySettings& body : bodySettings) {
        for (const test::FloatingPointSettings& game : test::gameSettings) {
            test::applySettings(game);
            test::FloatingPointSettings inside{};
            {
                const FloatingPointGuard guard;
                inside = test::currentSettings("inside");
                raiseEveryException();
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
