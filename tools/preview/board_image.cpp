#include "board_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "bitmap_font.h"

namespace preview {
namespace {

// The columns [left, right) of row PY that RECT covers with its rounded corners: the pixels whose
// centres lie inside it. Worked out in doubled coordinates, where the centres are whole numbers.
void rowSpan(const Rect& rect, int py, int& left, int& right) {
    left = rect.x;
    right = rect.x + rect.width;
    const long long radius = std::min({rect.radius, rect.width / 2, rect.height / 2});
    if (radius <= 0) return;
    const long long y2 = 2LL * (py - rect.y) + 1;
    const long long h2 = 2LL * rect.height;
    const long long r2 = 2 * radius;
    const long long dy = y2 < r2 ? r2 - y2 : (y2 > h2 - r2 ? y2 - (h2 - r2) : 0);
    if (dy == 0) return;
    // The corner circle covers centres whose distance dx from its middle has dx^2 + dy^2 <= r2^2;
    // dx is odd for a pixel centre, so step over the odd values.
    long long dx = 1;
    while ((dx + 2) * (dx + 2) + dy * dy <= r2 * r2) dx += 2;
    if (dx * dx + dy * dy > r2 * r2) dx = -1;  // not even the centres next to the middle
    const long long inset = (r2 - dx - 1) / 2;  // pixels cut off at each end
    left = rect.x + static_cast<int>(inset);
    right = rect.x + rect.width - static_cast<int>(inset);
}

}  // namespace

RgbImage::RgbImage(int w, int h, std::uint32_t colour)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) {
    fill(Rect{0, 0, w, h, 0}, colour);
}

void RgbImage::fill(const Rect& rect, std::uint32_t colour) {
    const std::uint8_t red = static_cast<std::uint8_t>(colour & 0xFFu);
    const std::uint8_t green = static_cast<std::uint8_t>((colour >> 8) & 0xFFu);
    const std::uint8_t blue = static_cast<std::uint8_t>((colour >> 16) & 0xFFu);
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, height); ++y) {
        int left = 0, right = 0;
        rowSpan(rect, y, left, right);
        std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(std::max(left, 0))) * 3;
        for (int x = std::max(left, 0); x < std::min(right, width); ++x, pixel += 3) {
            pixel[0] = red;
            pixel[1] = green;
            pixel[2] = blue;
        }
    }
}

std::uint32_t RgbImage::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return std::uint32_t{pixels[i]} | (std::uint32_t{pixels[i + 1]} << 8) | (std::uint32_t{pixels[i + 2]} << 16);
}

void RgbImage::write(int x, int y, std::string_view text, std::uint32_t colour) {
    for (const char c : text) {
        const std::array<std::uint8_t, glyphHeight> rows = glyph(c);
        for (int row = 0; row < glyphHeight; ++row)
            for (int column = 0; column < glyphWidth; ++column)
                if ((rows[static_cast<std::size_t>(row)] >> (glyphWidth - 1 - column) & 1u) != 0)
                    fill(Rect{x + column, y + row, 1, 1, 0}, colour);
        x += glyphAdvance;
    }
}

RgbImage paintBoard(const BoardLayout& layout, const standin::Board& board) {
    RgbImage image(layout.width, layout.height, layout.background);
    for (const BodyPart& part : layout.bodies) image.fill(part.rect, part.colour);
    for (const CellPlace& place : layout.cells) {
        const std::uint32_t colour = shownColour(*place.cell, board.cells[place.device->index][place.index()]);
        image.fill(place.rect, colour);
        // The label in the keycap's top-left corner, as printed on most keyboards; the middle of
        // the key keeps its colour alone.
        image.write(place.rect.x + labelInset, place.rect.y + labelInset, place.cell->label, labelColour(colour));
    }
    return image;
}

}  // namespace preview
