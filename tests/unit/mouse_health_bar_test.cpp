#include <gtest/gtest.h>

#include <limits>

#include "interface/device_table.h"
#include "effects/static_colour_effects.h"
#include "library/device_lists.h"
#include "mouse/mouse_health_bar_effect.h"
#include "painted_frame.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MouseHealthBarEffect, PaintsAllSixtyThreeCellsInTheDimmedHealthColour) {
    struct Case {
        double value, maximum;
        Colour everyCell;
    };
    // Each channel of the health colour is multiplied by value / maximum and truncated. At 75 of
    // 100 the colour is 0x0000FF7F: green 255 * 0.75 gives 191 (BF) and red 127 * 0.75 gives 95
    // (5F), hence 0x0000BF5F.
    const Case cases[] = {
        {100, 100, 0x0000FF00}, {75, 100, 0x0000BF5F}, {50, 100, 0x00007F7F}, {25, 100, 0x00001F3F},
        {0, 100, 0x00000000},   // the health colour is red, dimmed to nothing
        {1, 3, 0x00003855},     // 85, 56, 0: only with SSE2 doubles
        {2, 3, 0x0000AA70},
        {7, 7, 0x0000FF00},     {1e-300, 1e-300, 0x0000FF00}, {-50, -100, 0x00007F7F},
        {110, 100, 0x00381800},  // 0, 255, 51 dimmed by 1.1: blue 56, green 280 keeps 24
        {-10, 100, 0x00000000},  // hue -12: black
        {-300, 100, 0x00000003},  // hue -360 is red again, times -3: -765 keeps its low byte
        {0, 0, 0x00000000},     {5, 0, 0x00000000},     {-5, 0, 0x00000000},
        {nan, 100, 0x00000000}, {100, nan, 0x00000000}, {inf, 100, 0x00000000}, {-inf, 100, 0x00000000},
        {inf, inf, 0x00000000}, {1e300, 1, 0x00000000}, {-1e300, 1, 0x00000000},
        {1e10, 1, 0x00000000},   // channels beyond 32 bits truncate to -2147483648, low byte 0
        {-0.0, 100, 0x00000000}, {0, -100, 0x00000000},
    };
    for (const Case& c : cases) {
        PaintedFrame<mouseDevice.cells()> frame;
        // The frame starts out as markers, not black, so the cases expecting 0 pass only if the
        // effect really writes black to every cell.
        MouseHealthBarEffect(0, c.value, c.maximum).paint(frame.cells());
        EXPECT_TRUE(frame.holds(std::vector<Colour>(mouseDevice.cells(), c.everyCell), mouseDevice.columns))
            << "value " << c.value << ", maximum " << c.maximum;
    }
}

class MouseHealthLayeringTest : public StandinSdkTest {};

TEST_F(MouseHealthLayeringTest, TheHigherPriorityCoversEveryCell) {
    initialise();
    enum Kind { healthBar, staticWhite };
    struct Added {
        Kind kind;
        std::int32_t priority;
        double value;  // health of 100
    };
    struct Case {
        const char* what;
        std::vector<Added> added;
        Colour everyCell;
    };
    const Case cases[] = {
        {"higher priority added last", {{healthBar, 0, 100}, {healthBar, 1, 50}}, 0x00007F7F},
        {"higher priority added first", {{healthBar, 1, 50}, {healthBar, 0, 100}}, 0x00007F7F},
        {"a bar at zero health hides a static colour below", {{staticWhite, 0, 0}, {healthBar, 1, 0}}, 0x00000000},
        {"a static colour above hides the bar", {{staticWhite, 1, 0}, {healthBar, 0, 50}}, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        // A new list for each case keeps the effects of earlier cases out of its frame. The value
        // of a static colour entry is ignored.
        MouseEffectList mouse(*binding);
        for (const Added& a : c.added) {
            if (a.kind == staticWhite) mouse.template add<MouseStaticColourEffect>(a.priority, 0x00FFFFFFu);
            else mouse.template add<MouseHealthBarEffect>(a.priority, a.value, 100.0);
        }
        mouse.displayEffects();
        EXPECT_EQ(lastFrame(), std::vector<std::uint32_t>(mouseDevice.cells(), c.everyCell)) << c.what;
    }
}

}  // namespace
}  // namespace kelvix::testing
