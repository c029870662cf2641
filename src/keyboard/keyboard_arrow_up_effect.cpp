#include "keyboard/keyboard_arrow_up_effect.h"

#include <array>
#include <cstdint>

#include "interface/device_table.h"

namespace kelvix {
namespace {

// The picture, 22 cells: two arms of three cells a row, the left one at columns 3k to 3k + 2 and
// the right one at columns 19 - 3k to 21 - 3k of picture row 5 - k, for k from 0 to 3. In row 2
// the arms overlap in columns 10 and 11 and close the point. Rows 0 and 1 are empty.
constexpr std::uint32_t armRows = 4;
constexpr std::uint32_t lowestPictureRow = 5;

// For each row offset reduced to 0 to 5, the first cell of the frame row that picture row 5 - k
// lands in: the wrap-around is worked out here once rather than at every paint.
using ArmRows = std::array<std::uint8_t, armRows>;
constexpr std::array<ArmRows, keyboardRows> armRowStarts = [] {
    std::array<ArmRows, keyboardRows> starts{};
    for (std::uint32_t shift = 0; shift < keyboardRows; ++shift)
        for (std::uint32_t k = 0; k < armRows; ++k)
            starts[shift][k] = static_cast<std::uint8_t>(
                keyboardCell(arrowFrameRow(static_cast<std::int32_t>(shift), lowestPictureRow - k), 0));
    return starts;
}();
static_assert(keyboardCell(keyboardRows - 1, 0) <= UINT8_MAX, "a row's first cell fits the table");

}  // namespace

void KeyboardArrowUpEffect::paint(Colour* frame) const noexcept {
    // Read once: the frame's cells are Colours too, so after each store the compiler would
    // otherwise read the member again.
    const Colour grey = colour;
    // A black arrow is no arrow: its cells are skipped like the picture's empty ones.
    if (grey == 0) return;
    const ArmRows& rows = armRowStarts[arrowFrameRow(rowOffset, 0)];
    for (std::uint32_t k = 0; k < armRows; ++k) {
        Colour* const row = frame + rows[k];
        const std::uint32_t left = 3 * k;
        const std::uint32_t right = keyboardColumns - 3 - 3 * k;
        row[left] = row[left + 1] = row[left + 2] = grey;
        row[right] = row[right + 1] = row[right + 2] = grey;  // in row 2 also columns 10 and 11 again
    }
}

}  // namespace kelvix
