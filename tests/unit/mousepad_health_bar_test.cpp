#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "interface/device_table.h"
#include "effects/static_colour_effects.h"
#include "library/device_lists.h"
#include "mousepad/mousepad_health_bar_effect.h"
#include "painted_frame.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t padCells = mousepadDevice.cells();

// The pad as it should be: cells nearer the middle than REACH in the health colour, the two at
// REACH in the partial colour, the rest black.
std::vector<Colour> padOf(int reach, Colour lit, Colour partial) {
    std::vector<Colour> cells(padCells);
    for (int cell = 0; cell < static_cast<int>(padCells); ++cell) {
        const int distance = std::abs(cell - MousepadHealthBarEffect::middleCell);
        cells[cell] = distance < reach ? lit : (distance == reach ? partial : 0);
    }
    return cells;
}

TEST(MousepadHealthBarEffect, GrowsOutwardFromTheMiddleCell) {
    struct Case {
        double value, maximum;
        int reach;  // n, the whole cells the bar reaches each side of cell 7
        Colour lit, partial;
    };
    const Case cases[] = {
        {100, 100, 7, 0x0000FF00, 0x00000000},  // cells 0 and 14 take a partial of brightness 0
        {99, 100, 6, 0x0000FF05, 0x0000ED04},   {75, 100, 5, 0x0000FF7F, 0x00003F1F},
        {50, 100, 3, 0x0000FFFF, 0x00007F7F},   {25, 100, 1, 0x00007FFF, 0x00005FBF},
        {10, 100, 0, 0x000033FF, 0x000023B2},   // only the middle, in part
        {0, 100, 0, 0x000000FF, 0x00000000},
        {110, 100, 7, 0x0033FF00, 0x0023B200},  {114, 100, 7, 0x0047FF00, 0x0045F900},
        {1, 7, 1, 0x000048FF, 0x00000000},      // x exactly 1: cells 6 and 8 black
        {2, 7, 2, 0x000091FF, 0x00000000},      {3, 7, 3, 0x0000DAFF, 0x00000000},
        {-50, -100, 3, 0x0000FFFF, 0x00007F7F},
    };
    for (const Case& c : cases) {
        PaintedFrame<padCells> frame;
        MousepadHealthBarEffect(0, c.value, c.maximum).paint(frame.cells());
        EXPECT_TRUE(frame.holds(padOf(c.reach, c.lit, c.partial), padCells))
            << "value " << c.value << ", maximum " << c.maximum;
    }
}

// Out of the ordinary range the pad is either all lit in the health colour or all black, and
// nothing is written beside its 15 cells.
TEST(MousepadHealthBarEffect, AnExtentBeyondThePadLightsAllOrNothing) {
    struct Case {
        double value, maximum;
        bool allLit;
    };
    const Case cases[] = {
        {8, 7, true},        // x = 8: every cell full, the partial cells would be -1 and 15
        {200, 100, true},    // x = 14, blue
        {3e8, 1, true},      // x = 2.1e9, still a 32-bit reach
        {3.1e8, 1, false},   // x = 2.17e9 truncates to -2147483648: no cell is within reach
        {1e300, 1, false},   {inf, 100, false},
        {-10, 100, false},   // hue -12: black, and the reach -0.7 truncates to 0
        {-60, 100, false},   // reach -4: the partial cells 3 and 11 take black
        {-8, 7, false},      {-1e300, 1, false},  {-inf, 100, false},
        {0, 0, false},       {5, 0, false},       {-5, 0, false},
        {nan, 100, false},   {100, nan, false},   {inf, inf, false},
        {-0.0, 100, false},  // the middle cell is red, then a partial of brightness -0 blacks it
        {0, -100, false},
    };
    for (const Case& c : cases) {
        PaintedFrame<padCells> frame;
        MousepadHealthBarEffect(0, c.value, c.maximum).paint(frame.cells());
        const Colour colour = c.allLit ? healthColour(c.value, c.maximum) : 0;
        EXPECT_TRUE(frame.holds(std::vector<Colour>(padCells, colour), padCells))
            << "value " << c.value << ", maximum " << c.maximum;
    }
}

class MousepadHealthLayeringTest : public StandinSdkTest {};

TEST_F(MousepadHealthLayeringTest, ABarAboveAStaticColourHidesItInAllFifteenCells) {
    initialise();
    const double values[] = {0, 50, 100};
    for (double value : values) {
        MousepadEffectList mousepad(*binding);
        mousepad.template add<MousepadHealthBarEffect>(1, value, 100.0);
        mousepad.template add<MousepadStaticColourEffect>(0, 0x00FFFFFFu);
        mousepad.displayEffects();
        PaintedFrame<padCells> alone;
        MousepadHealthBarEffect(0, value, 100.0).paint(alone.cells());
        ASSERT_EQ(lastFrame().size(), padCells);
        EXPECT_TRUE(alone.holds(lastFrame(), padCells)) << "value " << value;
    }
}

}  // namespace
}  // namespace kelvix::testing
