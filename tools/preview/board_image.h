// A picture of the board in 8-bit RGB, drawn from the board layout.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "board_layout.h"
#include "virtual_devices.h"

namespace preview {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // red, green, blue; row after row from the top

    RgbImage(int w, int h, std::uint32_t colour);
    // Colours here and in the frames are 0x00BBGGRR.
    void fill(const Rect& rect, std::uint32_t colour);
    std::uint32_t at(int x, int y) const;
    // TEXT in the bitmap font, its top-left corner at (X, Y).
    void write(int x, int y, std::string_view text, std::uint32_t colour);
};

// How far a key's label sits from its keycap's top-left corner, in pixels.
inline constexpr int labelInset = 4;

// BOARD as LAYOUT draws it: the bodies, then every cell in its colour (keyless cells dim), and
// the keys' labels.
RgbImage paintBoard(const BoardLayout& layout, const standin::Board& board);

}  // namespace preview
