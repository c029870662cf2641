#include "board_layout.h"

namespace preview {
namespace {

constexpr int margin = 24;
constexpr int gap = 32;
constexpr std::uint32_t backgroundColour = 0x00181414u;  // colours are 0x00BBGGRR
constexpr std::uint32_t bodyColour = 0x00342E2Eu;
constexpr std::uint32_t padSurfaceColour = 0x00221E1Eu;

// DEVICE's cells in a grid from (X, Y): CELL_WIDTH x CELL_HEIGHT each, PITCH_X and PITCH_Y apart.
void placeGrid(BoardLayout& layout, const standin::VirtualDevice& device, int x, int y, int cellWidth, int cellHeight,
               int pitchX, int pitchY, int radius) {
    for (std::size_t row = 0; row < device.rows; ++row)
        for (std::size_t column = 0; column < device.columns; ++column)
            layout.cells.push_back(CellPlace{&device, row, column,
                                             Rect{x + static_cast<int>(column) * pitchX,
                                                  y + static_cast<int>(row) * pitchY, cellWidth, cellHeight, radius}});
}

BoardLayout makeLayout() {
    BoardLayout layout{0, 0, backgroundColour, {}, {}};

    // The keyboard across the top: 6 rows of 22 keys on one board.
    const int keyPitch = 28;
    const int keyboardPadding = 16;
    const int keyboardWidth = 22 * keyPitch - 4 + 2 * keyboardPadding;
    const int keyboardHeight = 6 * keyPitch - 4 + 2 * keyboardPadding;
    layout.bodies.push_back({{margin, margin, keyboardWidth, keyboardHeight, 14}, bodyColour});
    placeGrid(layout, standin::keyboardDevice, margin + keyboardPadding, margin + keyboardPadding, 24, 24, keyPitch,
              keyPitch, 4);

    // Below it on the left the mouse: a rounded body under its 9 x 7 zones.
    const int lowerTop = margin + keyboardHeight + gap;
    const int mouseWidth = 7 * 20 - 4 + 2 * 28;
    const int mouseHeight = 9 * 20 - 4 + 2 * 36;
    layout.bodies.push_back({{margin, lowerTop, mouseWidth, mouseHeight, 56}, bodyColour});
    placeGrid(layout, standin::mouseDevice, margin + 28, lowerTop + 36, 16, 16, 20, 20, 3);

    // Beside it the mousepad: its strip of 15 lights along the far edge of the pad.
    const int padLeft = margin + mouseWidth + gap;
    const int padWidth = 15 * keyPitch - 4 + 2 * 16;
    const int padHeight = 130;
    layout.bodies.push_back({{padLeft, lowerTop, padWidth, padHeight, 10}, bodyColour});
    layout.bodies.push_back({{padLeft + 16, lowerTop + 40, padWidth - 32, padHeight - 56, 6}, padSurfaceColour});
    placeGrid(layout, standin::mousepadDevice, padLeft + 16, lowerTop + 14, 24, 12, keyPitch, 0, 3);

    // Under the mousepad the headset: an arched band between two ear cups, its 5 lights along
    // the top of the arch.
    const int headsetTop = lowerTop + padHeight + 28;
    layout.bodies.push_back({{padLeft + 10, headsetTop, 228, 100, 50}, bodyColour});
    layout.bodies.push_back({{padLeft + 30, headsetTop + 20, 188, 100, 32}, backgroundColour});
    layout.bodies.push_back({{padLeft, headsetTop + 56, 48, 70, 18}, bodyColour});
    layout.bodies.push_back({{padLeft + 200, headsetTop + 56, 48, 70, 18}, bodyColour});
    placeGrid(layout, standin::headsetDevice, padLeft + 55, headsetTop + 5, 24, 10, keyPitch, 0, 3);

    layout.width = padLeft + padWidth + margin;
    layout.height = headsetTop + 126 + margin;
    return layout;
}

}  // namespace

const BoardLayout& boardLayout() {
    static const BoardLayout layout = makeLayout();
    return layout;
}

const CellPlace* findCellPlace(const standin::VirtualDevice& device, std::size_t row, std::size_t column) {
    for (const CellPlace& place : boardLayout().cells)
        if (place.device == &device && place.row == row && place.column == column) return &place;
    return nullptr;
}

}  // namespace preview
