#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "interface/device_table.h"
#include "effects/static_colour_effects.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "library/device_lists.h"
#include "painted_frame.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using KeyboardFrame = PaintedFrame<keyboardDevice.cells()>;

// What a bar should leave in the keyboard: LIT full cells from column 3, then PARTIAL when there is
// one, black to column 17; every other cell untouched.
std::vector<Colour> barOnRow(std::uint32_t row, std::uint32_t lit, Colour full, std::optional<Colour> partial) {
    std::vector<Colour> cells(keyboardDevice.cells(), untouched);
    for (std::uint32_t column = horizontalBarFirstColumn; column <= horizontalBarLastColumn; ++column) {
        const std::uint32_t filled = column - horizontalBarFirstColumn;
        cells[keyboardCell(row, column)] = filled < lit ? full : (filled == lit && partial ? *partial : 0);
    }
    return cells;
}

struct BarCase {
    double value, maximum;
    std::uint32_t lit;
    Colour full;
    std::optional<Colour> partial;
};

template <class BarEffect>
void expectBars(const std::vector<BarCase>& cases) {
    for (const BarCase& c : cases) {
        KeyboardFrame frame;
        BarEffect(0, c.value, c.maximum).paint(frame.cells());
        EXPECT_TRUE(frame.holds(barOnRow(BarEffect::row, c.lit, c.full, c.partial), keyboardColumns))
            << "value " << c.value << ", maximum " << c.maximum;
    }
}

TEST(KeyboardExperienceBarEffect, LightsRowOneFromColumnThreeWithAPartlyLitEnd) {
    constexpr Colour purple = 0x00FF007F;
    expectBars<KeyboardExperienceBarEffect>({
        {50, 100, 7, purple, 0x007F003F},  // p = 10.5
        {1, 4, 3, purple, 0x00BF005F},     // p = 6.75
        {1, 3, 5, purple, std::nullopt},   // p comes out exactly 8: column 8 is black
        {0, 100, 0, purple, std::nullopt},
        {100, 100, 15, purple, std::nullopt},
        {200, 100, 15, purple, std::nullopt},
        {29, 30, 14, purple, 0x007F003F},  // p = 17.5: the last column is the partial one
        {1, 1e15, 0, purple, 0x00000000},  // p a hair above 3: column 3 takes a partial that rounds to black
    });
}

TEST(KeyboardHealthBarEffect, LightsRowZeroInTheHealthColour) {
    expectBars<KeyboardHealthBarEffect>({
        {50, 100, 7, 0x0000FFFF, 0x00007F7F},
        {1, 4, 3, 0x00007FFF, 0x00005FBF},
        {1, 3, 5, 0x0000AAFF, std::nullopt},
        {0, 100, 0, 0x000000FF, std::nullopt},  // red, but no cell is lit
        {100, 100, 15, 0x0000FF00, std::nullopt},
        {200, 100, 15, 0x00FF0000, std::nullopt},
        {-50, -100, 7, 0x0000FFFF, 0x00007F7F},  // both negative: an ordinary half-full bar
    });
}

// Hostile numbers: the bar still writes exactly its 15 cells. A partial cell that would fall in
// columns 0 to 2 (an end below the bar) or beyond column 17 is not written.
TEST(HorizontalBars, WriteOnlyTheirOwnFifteenCellsWhateverTheNumbers) {
    const double huge = 1e300;
    struct Case {
        double value, maximum;
        std::uint32_t lit;
    };
    const Case cases[] = {
        {-25, 100, 0},       // p = -0.75: the partial would go to column 0 with a negative factor
        {-10, 100, 0},       // p = 1.5: column 1
        {-20, 100, 0},       // p exactly 0
        {-40, 100, 0},       // p = -3: below -1, nothing more literally either
        {5, 0, 15},          // p infinite: every cell lit, the partial would go to column 0
        {0, 0, 0},           // p NaN: nothing lit
        {-5, 0, 0},
        {nan, 100, 0},       {50, nan, 0},       {inf, inf, 0},
        {inf, 100, 15},      {-inf, 100, 0},
        {huge, 1, 15},       {-huge, 1, 0},      {huge, 1e-300, 15}, {1, huge, 0},
        {1e10, 1, 15},       // p far beyond 32 bits
        {3e9, 10, 15},       // p past 2^31
        {-0.0, 100, 0},      {0, -100, 0},       {100, -0.0, 0},     {-0.0, -0.0, 0},
        {std::numeric_limits<double>::denorm_min(), 1, 0},
    };
    for (const Case& c : cases) {
        KeyboardFrame health;
        KeyboardHealthBarEffect(0, c.value, c.maximum).paint(health.cells());
        EXPECT_TRUE(health.holds(barOnRow(0, c.lit, healthColour(c.value, c.maximum), std::nullopt), keyboardColumns))
            << "health bar, value " << c.value << ", maximum " << c.maximum;

        KeyboardFrame experience;
        KeyboardExperienceBarEffect(0, c.value, c.maximum).paint(experience.cells());
        EXPECT_TRUE(
            experience.holds(barOnRow(1, c.lit, KeyboardExperienceBarEffect::colour, std::nullopt), keyboardColumns))
            << "experience bar, value " << c.value << ", maximum " << c.maximum;
    }
}

TEST(DrawHorizontalBar, PaintsEveryRowFromTheFirstToTheLastWithinTheKeyboard) {
    constexpr Colour white = 0x00FFFFFF;
    struct Case {
        std::uint32_t firstRow, lastRow;
        std::vector<std::uint32_t> rows;
    };
    const Case cases[] = {
        {2, 2, {2}},
        {0, 5, {0, 1, 2, 3, 4, 5}},
        {3, 1, {}},                                              // first above last: no row
        {4, std::numeric_limits<std::uint32_t>::max(), {4, 5}},  // ends at the keyboard's last row
        {6, 9, {}},
        {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint32_t>::max(), {}},
    };
    for (const Case& c : cases) {
        KeyboardFrame frame;
        drawHorizontalBar(white, c.firstRow, c.lastRow, frame.cells(), 1, 4);
        std::vector<Colour> expected(keyboardDevice.cells(), untouched);
        for (std::uint32_t row : c.rows) {
            const std::vector<Colour> bar = barOnRow(row, 3, white, 0x00BFBFBF);
            for (std::uint32_t column = 0; column < keyboardColumns; ++column)
                expected[keyboardCell(row, column)] = bar[keyboardCell(row, column)];
        }
        EXPECT_TRUE(frame.holds(expected, keyboardColumns)) << "rows " << c.firstRow << " to " << c.lastRow;
    }
}

class KeyboardBarLayeringTest : public StandinSdkTest {};

TEST_F(KeyboardBarLayeringTest, BarsPaintOnlyTheirRowsOverWhatLiesBelowAndHideUnderWhatLiesAbove) {
    initialise();
    constexpr Colour teal = 0x00808000;
    const std::vector<Colour> allTeal(keyboardDevice.cells(), teal);
    const std::vector<Colour> health = barOnRow(0, 7, 0x0000FFFF, 0x00007F7F);                // 50 of 100
    const std::vector<Colour> experience = barOnRow(1, 3, KeyboardExperienceBarEffect::colour, 0x00BF005F);  // 1 of 4
    struct Case {
        const char* what;
        std::int32_t staticPriority, healthPriority, experiencePriority;
        double healthValue;
        std::vector<Colour> expected;
    };
    const Case cases[] = {
        {"both bars over a static colour", 0, 1, 1, 50, layered(layered(allTeal, health), experience)},
        {"an empty bar blacks out its 15 cells", 0, 1, 1, 0,
         layered(layered(allTeal, barOnRow(0, 0, 0, std::nullopt)), experience)},
        {"a static colour above hides both", 2, 1, 0, 50, allTeal},
        {"a static colour between them", 1, 0, 2, 50, layered(allTeal, experience)},
    };
    for (const Case& c : cases) {
        KeyboardEffectList keyboard(*binding);
        keyboard.template add<KeyboardHealthBarEffect>(c.healthPriority, c.healthValue, 100.0);
        keyboard.template add<KeyboardStaticColourEffect>(c.staticPriority, teal);
        keyboard.template add<KeyboardExperienceBarEffect>(c.experiencePriority, 1.0, 4.0);
        keyboard.displayEffects();
        ASSERT_EQ(lastFrame().size(), c.expected.size()) << c.what;
        EXPECT_TRUE(cellsMatch(lastFrame().data(), c.expected, keyboardColumns)) << c.what;
    }
}

}  // namespace
}  // namespace kelvix::testing
