/*
 * Pins the keyboard picture of the death animation step by step: greys from black to white for
 * steps 0 to 9, a growing red disc on black for 10 to 33, and plain red for any other step.
 * imageOf() builds the effect for one step and reads the image it holds, which the tests compare
 * with a drawing or a computed keyboard. The last test checks that paint() delivers that same
 * image.
 */
#include <gtest/gtest.h>

#include <string>

#include "interface/device_table.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "keyboard_cells.h"

namespace kelvix::testing {
namespace {

constexpr Colour red = 0x000000FF;

KeyboardCells imageOf(std::int32_t step) {
    const KeyboardDeathAnimationEffect effect(0, step);
    return {effect.image.begin(), effect.image.end()};
}

// Red cells as '#', black ones as '.', anything else as '?'.
std::string rowsOf(const KeyboardCells& cells) {
    // A colour that is neither red nor black shows as '?', which no expected drawing contains, so
    // it cannot slip through as background.
    return sketchOf(cells, [](Colour cell) { return cell == red ? '#' : cell == 0 ? '.' : '?'; });
}

TEST(DeathAnimation, StepsZeroToNineFadeFromBlackToWhite) {
    // Each level is 255 * step / 9 with the fraction dropped: step 5 gives 141.67, hence 141.
    const std::uint32_t levels[] = {0, 28, 56, 85, 113, 141, 170, 198, 226, 255};
    for (std::int32_t step = 0; step <= 9; ++step) {
        const std::uint32_t g = levels[step];
        // The same level in all three channels makes a grey: step 1 is 28, or 0x1C, and so
        // 0x001C1C1C.
        EXPECT_TRUE(sameKeyboard(keyboardOf(g | g << 8 | g << 16), imageOf(step))) << "step " << step;
    }
}

TEST(DeathAnimation, StepThirtyFourAndEveryStepOutsideTheSequenceIsAllRed) {
    for (const std::int32_t step : {34, 35, 1000, INT32_MAX, -1, -2, INT32_MIN})
        EXPECT_TRUE(sameKeyboard(keyboardOf(red), imageOf(step))) << "step " << step;
}

TEST(DeathAnimation, TheDiscGrowsAroundRowThreeColumnEight) {
    struct Case {
        std::int32_t step;
        const char* rows;
    };
    // Rows run from 0 at the top to 5 at the bottom. Row 3 passes through the centre, so it is the
    // widest until the disc outgrows the difference: at step 33 columns 1 to 15 are red in every
    // row.
    const Case cases[] = {
        {10,
         "......................\n"
         "......................\n"
         "......................\n"
         "........#.............\n"
         "......................\n"
         "......................\n"},
        {13,
         "......................\n"
         "......................\n"
         "........#.............\n"
         ".......###............\n"
         "........#.............\n"
         "......................\n"},
        {16,
         "......................\n"
         "........#.............\n"
         ".......###............\n"
         "......#####...........\n"
         ".......###............\n"
         "........#.............\n"},
        {19,
         "........#.............\n"
         "......#####...........\n"
         "......#####...........\n"
         ".....#######..........\n"
         "......#####...........\n"
         "......#####...........\n"},
        {25,
         "....#########.........\n"
         "....#########.........\n"
         "....#########.........\n"
         "...###########........\n"
         "....#########.........\n"
         "....#########.........\n"},
        {33,
         ".###############......\n"
         ".###############......\n"
         ".###############......\n"
         ".###############......\n"
         ".###############......\n"
         ".###############......\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsOf(imageOf(c.step)), c.rows) << "step " << c.step;
}

TEST(DeathAnimation, EveryDiscStepIsRedWithinItsLimit) {
    // The squared distance from (3, 8) up to which a cell is red, for steps 10 to 33.
    const std::int32_t limits[] = {0, 0, 0, 1, 1, 2, 4, 5, 7, 9, 11, 13, 16, 18, 21, 25, 28, 32, 36, 40, 44, 49, 53, 58};
    // The limits are (step - 10) squared over 9, rounded down, as the radius grows by a third of a
    // cell a step. Step 25 gives 225 / 9 = 25: row 3 is red up to 5 columns from the centre, and
    // row 0, three rows away, up to 4, since 16 + 9 = 25 still counts.
    for (std::int32_t step = 10; step <= 33; ++step) {
        KeyboardCells expected = keyboardOf(0);
        for (std::int32_t row = 0; row < 6; ++row)
            for (std::int32_t column = 0; column < 22; ++column)
                if ((column - 8) * (column - 8) + (row - 3) * (row - 3) <= limits[step - 10])
                    expected[keyboardCell(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column))] = red;
        // Comparing the whole keyboard also catches red cells beyond the limit, which must stay
        // black.
        EXPECT_TRUE(sameKeyboard(expected, imageOf(step))) << "step " << step;
    }
}

TEST(DeathAnimation, PaintCopiesTheWholeImage) {
    // Steps from each phase: two greys, the first, a middle and the last disc, and both sides of
    // the sequence, where all is red.
    for (const std::int32_t step : {0, 5, 10, 20, 33, 34, -1}) {
        const KeyboardDeathAnimationEffect effect(0, step);
        EXPECT_TRUE(sameKeyboard(imageOf(step), paintedBy(effect))) << "step " << step;
    }
}

}  // namespace
}  // namespace kelvix::testing
