// A picture of the board in 8-bit RGB, drawn from the board layout.
#pragma once

#include <cstdint>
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
};

// BOARD as LAYOUT draws it: the bodies, then every cell in its colour.
RgbImage paintBoard(const BoardLayout& layout, const standin::Board& board);

}  // namespace preview
