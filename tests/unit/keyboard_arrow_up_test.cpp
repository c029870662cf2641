/*
 * Checks the chevron that the arrow effect paints on the 6 x 22 keyboard frame, how its row offset
 * moves and wraps it, and the grey level helper. Sketches from rowsOf show the shape, while the
 * remainder test compares colours cell by cell against referenceArrow, a slower and independent
 * drawing. arrowFrameRow is also tried alone at the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "interface/device_table.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard_cells.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr Colour grey = 0x00808080;

// The chevron the slow way: a 6 x 22 grid of zeros, two arms of three cells a row (columns 3k to
// 3k + 2 and 21 - 3k down to 19 - 3k in row 5 - k), then each lit cell written at row offset + r
// reduced modulo 6 in 64 bits.
KeyboardCells referenceArrow(const KeyboardCells& under, Colour colour, std::int32_t rowOffset) {
    // Zero doubles as the mark for an unlit cell, which the copy below skips.
    KeyboardCells picture = keyboardOf(0);
    for (std::uint32_t k = 0; k < 4; ++k) {
        // At k = 3 the arms take columns 9 to 11 and 12 down to 10, so they overlap in 10 and 11
        // and the tip is four cells wide.
        for (std::uint32_t i = 0; i < 3; ++i) {
            picture[keyboardCell(5 - k, 3 * k + i)] = colour;
            picture[keyboardCell(5 - k, 21 - 3 * k - i)] = colour;
        }
    }
    KeyboardCells cells = under;
    for (std::uint32_t r = 0; r < keyboardRows; ++r) {
        // C++ remainders keep the sign of the dividend, hence the + 6 and the second reduction:
        // offset -1 with r = 0 gives -1, then 5. In 32 bits INT32_MAX + r would overflow.
        const auto d = static_cast<std::uint32_t>(((std::int64_t{rowOffset} + r) % 6 + 6) % 6);
        for (std::uint32_t c = 0; c < keyboardColumns; ++c)
            if (picture[keyboardCell(r, c)] != 0) cells[keyboardCell(d, c)] = picture[keyboardCell(r, c)];
    }
    return cells;
}

// Written cells as '#', the others as '.'.
std::string rowsOf(const KeyboardCells& cells) {
    // Compares with untouched rather than black, so a cell painted black still shows as '#'.
    return sketchOf(cells, [](Colour cell) { return cell == untouched ? '.' : '#'; });
}

TEST(KeyboardArrowUp, PaintsTheChevronAtOffsetZero) {
    const std::string expected =
        "......................\n"
        "......................\n"
        ".........####.........\n"
        "......###....###......\n"
        "...###..........###...\n"
        "###................###\n";
    const KeyboardCells cells = paintedBy(KeyboardArrowUpEffect(0, grey, 0));
    EXPECT_EQ(rowsOf(cells), expected);
    // The sketch tells only written from unwritten, so the colour needs its own check.
    for (const Colour cell : cells) EXPECT_TRUE(cell == untouched || cell == grey) << hexColour(cell);
}

TEST(KeyboardArrowUp, MovesDownByTheOffsetAndWrapsAround) {
    struct Case {
        std::int32_t offset;
        const char* rows;
    };
    const Case cases[] = {
        {1,
         "###................###\n"
         "......................\n"
         "......................\n"
         ".........####.........\n"
         "......###....###......\n"
         "...###..........###...\n"},
        {4,
         ".........####.........\n"
         "......###....###......\n"
         "...###..........###...\n"
         "###................###\n"
         "......................\n"
         "......................\n"},
        {-1,
         "......................\n"
         ".........####.........\n"
         "......###....###......\n"
         "...###..........###...\n"
         "###................###\n"
         "......................\n"},
        {-3,
         "......###....###......\n"
         "...###..........###...\n"
         "###................###\n"
         "......................\n"
         "......................\n"
         ".........####.........\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(paintedBy(KeyboardArrowUpEffect(0, grey, c.offset))), c.rows) << "offset " << c.offset;
}

TEST(KeyboardArrowUp, EveryOffsetPaintsAsItsRemainderBySix) {
    // The second number is the remainder worked out by hand: INT32_MAX = 6 * 357913941 + 1 gives
    // 1, and INT32_MIN is 2 below a multiple of 6, so 4.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},          {6, 0},          {12, 0},         {-6, 0},         {7, 1},
        {-7, 5},         {5, 5},          {-5, 1},         {1000003, 1},    {INT32_MAX, 1},
        {INT32_MIN, 4},  {INT32_MAX - 1, 0}, {INT32_MIN + 1, 5}, {-2147483644, 2},
    };
    // Over a frame of distinct colours, so that a cell written in the wrong place shows.
    KeyboardCells under = keyboardOf();
    // The low two bytes stay zero, so no background cell equals grey, and the + 1 keeps the first
    // cell from being black.
    for (std::size_t cell = 0; cell < under.size(); ++cell) under[cell] = 0x00010000u * static_cast<Colour>(cell + 1);
    for (const auto& [offset, same] : cases) {
        KeyboardCells cells = under;
        KeyboardArrowUpEffect(0, grey, offset).paint(cells.data());
        // First against the hand-made remainder, then against the raw offset, so that the
        // reference's own reduction is checked too.
        EXPECT_TRUE(sameKeyboard(referenceArrow(under, grey, same), cells)) << "offset " << offset;
        EXPECT_TRUE(sameKeyboard(referenceArrow(under, grey, offset), cells)) << "offset " << offset;
    }
}

TEST(ArrowFrameRow, IsTheNonNegativeRemainderForEveryOffset) {
    struct Case {
        std::int32_t offset;
        std::uint32_t pictureRow, row;
    };
    const Case cases[] = {
        {0, 2, 2},         {1, 5, 0},         {-1, 0, 5},        {-7, 0, 5},        {-3, 2, 5},
        {INT32_MAX, 0, 1}, {INT32_MIN, 0, 4}, {INT32_MAX, 5, 0}, {INT32_MIN, 5, 3}, {INT32_MIN, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowFrameRow(c.offset, c.pictureRow), c.row) << "offset " << c.offset << ", picture row " << c.pictureRow;
}

// The fraction is dropped toward zero before the low byte is taken: 300 becomes 44 = 0x2C, -1
// becomes 0xFF and -0.5 becomes 0.
TEST(GreyColour, RepeatsTheLowByteOfTheTruncatedLevel) {
    const std::pair<double, Colour> cases[] = {
        {128, 0x00808080}, {300, 0x002C2C2C}, {-1, 0x00FFFFFF}, {255.9, 0x00FFFFFF}, {12.9, 0x000C0C0C},
        {0, 0},            {256, 0},          {-0.5, 0},        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, 0},        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [level, colour] : cases) EXPECT_EQ(hexColour(greyColour(level)), hexColour(colour)) << level;
}

// Colour 0 must leave the untouched cells in place, not paint a black chevron over them.
TEST(KeyboardArrowUp, ABlackArrowWritesNothing) {
    for (const std::int32_t offset : {0, 3, -1, INT32_MIN})
        EXPECT_TRUE(sameKeyboard(keyboardOf(), paintedBy(KeyboardArrowUpEffect(0, 0, offset)))) << "offset " << offset;
}

}  // namespace
}  // namespace kelvix::testing
