/*
 * Checks the cooldown bar, which stands in rows 1 to 4 of one keyboard column and goes dark from
 * the top as the value nears the maximum, and drawVerticalBar, which can fill a run of columns.
 * Each test compares the whole painted frame with an expected one, so a stray write outside the
 * bar fails as surely as a wrong colour in it.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "interface/device_table.h"
#include "keyboard/draw_vertical_bar.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard_cells.h"

namespace kelvix::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A frame of untouched cells but for rows 0 to 5 of COLUMN.
KeyboardCells withColumn(std::uint32_t column, const std::array<Colour, 6>& rows) {
    KeyboardCells cells = keyboardOf();
    for (std::uint32_t row = 0; row < keyboardRows; ++row) cells[keyboardCell(row, column)] = rows[row];
    return cells;
}

struct BarCase {
    const char* what;
    double value, maximum;
    std::array<Colour, 6> rows;  // rows 0 to 5 of column 17
};

TEST(KeyboardCooldownBar, FillsRowsOneToFourOfItsColumn) {
    const Colour u = untouched;
    // Blue stays at 0xFF in a fully lit row while green is the low byte of 255 * (1 - value /
    // maximum): 1 of 8 gives 223 = 0xDF, halved to 0x6F in the partial row. Rows 0 and 5 hold u
    // because the bar must not even blacken them.
    const BarCase cases[] = {
        {"value 0 (p = 1): full, cyan", 0, 8, {u, 0x00FFFF00, 0x00FFFF00, 0x00FFFF00, 0x00FFFF00, u}},
        {"value 0.5 (p = 1.25)", 0.5, 8, {u, 0x00BFB300, 0x00FFEF00, 0x00FFEF00, 0x00FFEF00, u}},
        {"value 1 (p = 1.5)", 1, 8, {u, 0x007F6F00, 0x00FFDF00, 0x00FFDF00, 0x00FFDF00, u}},
        {"value 2 (p = 2): whole row, no partial", 2, 8, {u, 0, 0x00FFBF00, 0x00FFBF00, 0x00FFBF00, u}},
        {"value 6 (p = 4)", 6, 8, {u, 0, 0, 0, 0x00FF3F00, u}},
        {"value 7 (p = 4.5): partial in row 4", 7, 8, {u, 0, 0, 0, 0x007F0F00, u}},
        {"value = maximum (p = 5): empty", 8, 8, {u, 0, 0, 0, 0, u}},
        {"value above maximum (p = 5.5)", 9, 8, {u, 0, 0, 0, 0, u}},
        // Below 0 the bar stays full and green wraps (286 -> 30); row 0 is not the bar's.
        {"value -1 (p = 0.5)", -1, 8, {u, 0x00FF1E00, 0x00FF1E00, 0x00FF1E00, 0x00FF1E00, u}},
        {"value -2 (p = 0)", -2, 8, {u, 0x00FF3E00, 0x00FF3E00, 0x00FF3E00, 0x00FF3E00, u}},
        {"value -3 (p = -0.5)", -3, 8, {u, 0x00FF5E00, 0x00FF5E00, 0x00FF5E00, 0x00FF5E00, u}},
        {"value -8 (p = -3)", -8, 8, {u, 0x00FFFE00, 0x00FFFE00, 0x00FFFE00, 0x00FFFE00, u}},
        {"negative maximum: as value -1 of 8", 1, -8, {u, 0x00FF1E00, 0x00FF1E00, 0x00FF1E00, 0x00FF1E00, u}},
        {"maximum 0, value 5: black", 5, 0, {u, 0, 0, 0, 0, u}},
        {"maximum 0, value 0 (NaN): black", 0, 0, {u, 0, 0, 0, 0, u}},
        {"maximum 0, value -5: lit, green lost", -5, 0, {u, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, u}},
        {"value NaN", nan, 8, {u, 0, 0, 0, 0, u}},
        {"maximum NaN", 1, nan, {u, 0, 0, 0, 0, u}},
        {"value infinite", inf, 8, {u, 0, 0, 0, 0, u}},
        {"value minus infinity", -inf, 8, {u, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, u}},
        {"maximum infinite", 1, inf, {u, 0, 0, 0, 0, u}},
        {"huge quotient", 1e300, 1e-300, {u, 0, 0, 0, 0, u}},
        {"huge negative quotient", -1e300, 1e-300, {u, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, u}},
        {"tiny value", 1e-300, 8, {u, 0x00FFFF00, 0x00FFFF00, 0x00FFFF00, 0x00FFFF00, u}},
    };
    for (const BarCase& c : cases) {
        const KeyboardCooldownBarEffect bar(0, 0, c.value, c.maximum);
        EXPECT_TRUE(sameKeyboard(withColumn(17, c.rows), paintedBy(bar))) << c.what;
    }
}

TEST(KeyboardCooldownBar, StandsInColumnSeventeenPlusItsOffset) {
    // Offsets 4 and -17 reach the last and the first column of the frame, 21 and 0.
    const std::pair<std::int32_t, std::uint32_t> cases[] = {{0, 17}, {4, 21}, {-17, 0}, {2, 19}, {-1, 16}};
    for (const auto& [offset, column] : cases) {
        const KeyboardCooldownBarEffect bar(0, offset, 1, 8);
        EXPECT_TRUE(sameKeyboard(withColumn(column, {untouched, 0x007F6F00, 0x00FFDF00, 0x00FFDF00, 0x00FFDF00, untouched}),
                                 paintedBy(bar)))
            << "offset " << offset;
    }
}

TEST(KeyboardCooldownBar, AnOffsetOutsideTheFrameWritesNothing) {
    // -18 and 5 land just outside, on columns -1 and 22. From INT32_MAX - 16 up, adding 17 would
    // overflow 32 bits.
    const std::int32_t offsets[] = {-18, 5, 6, 100, -1000, INT32_MAX, INT32_MIN, INT32_MIN + 16, INT32_MAX - 16};
    for (const std::int32_t offset : offsets) {
        for (const double value : {0.0, 1.0, -1.0}) {
            const KeyboardCooldownBarEffect bar(0, offset, value, 8);
            EXPECT_TRUE(sameKeyboard(keyboardOf(), paintedBy(bar))) << "offset " << offset << ", value " << value;
        }
    }
}

TEST(KeyboardCooldownBar, TwoBarsStandSideBySide) {
    KeyboardCells cells = keyboardOf();
    KeyboardCooldownBarEffect(0, 0, 2, 8).paint(cells.data());
    KeyboardCooldownBarEffect(0, 1, 6, 8).paint(cells.data());
    KeyboardCells expected = withColumn(17, {untouched, 0, 0x00FFBF00, 0x00FFBF00, 0x00FFBF00, untouched});
    // 6 of 8 gives p = 4, so rows 1 to 3 are black and only row 4 is lit.
    for (std::uint32_t row = 1; row <= 3; ++row) expected[keyboardCell(row, 18)] = 0;
    expected[keyboardCell(4, 18)] = 0x00FF3F00;
    EXPECT_TRUE(sameKeyboard(expected, cells));
}

TEST(DrawVerticalBar, WritesItsColumnsWithinTheFrameOnly) {
    struct Case {
        const char* what;
        std::uint32_t first, last;
        std::vector<std::uint32_t> columns;  // the columns written
    };
    // With UINT32_MAX as the last column, a loop on column <= last would never end by itself, so
    // the run has to stop at the frame's edge.
    const Case cases[] = {
        {"one column", 5, 5, {5}},
        {"a run", 3, 6, {3, 4, 5, 6}},
        {"first after last", 6, 3, {}},
        {"the whole width", 0, 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"a run past the right edge", 20, UINT32_MAX, {20, 21}},
        {"beyond the frame", 22, 22, {}},
        {"far beyond the frame", UINT32_MAX, UINT32_MAX, {}},
    };
    constexpr Colour colour = 0x00204080;
    for (const Case& c : cases) {
        KeyboardCells cells = keyboardOf();
        // Here the value is the lit share, where the effect's value is the dark one: 5 of 8 lights
        // 4 * 5 / 8 = 2.5 rows counted up from row 4, so p = 5 - 2.5.
        drawVerticalBar(colour, c.first, c.last, cells.data(), 5, 8);  // p = 2.5
        KeyboardCells expected = keyboardOf();
        for (const std::uint32_t column : c.columns) {
            // The dark part is written as black, not left untouched.
            expected[keyboardCell(1, column)] = 0;
            expected[keyboardCell(2, column)] = 0x00102040;  // half of colour: p - k = 0.5
            expected[keyboardCell(3, column)] = colour;
            expected[keyboardCell(4, column)] = colour;
        }
        EXPECT_TRUE(sameKeyboard(expected, cells)) << c.what;
    }
}

}  // namespace
}  // namespace kelvix::testing
