#include "board_image.h"

#include <algorithm>
#include <cstddef>

namespace preview {
namespace {

// Whether the pixel whose centre is (PX + 1/2, PY + 1/2) lies inside RECT with its rounded
// corners. Worked out in doubled coordinates so that the centres are whole numbers.
bool insideRounded(const Rect& rect, int px, int py) {
    const long long radius = std::min({rect.radius, rect.width / 2, rect.height / 2});
    if (radius <= 0) return true;
    const long long x2 = 2LL * (px - rect.x) + 1;
    const long long y2 = 2LL * (py - rect.y) + 1;
    const long long w2 = 2LL * rect.width;
    const long long h2 = 2LL * rect.height;
    const long long r2 = 2 * radius;
    const long long cx = x2 < r2 ? r2 : (x2 > w2 - r2 ? w2 - r2 : x2);
    const long long cy = y2 < r2 ? r2 : (y2 > h2 - r2 ? h2 - r2 : y2);
    return (x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy) <= r2 * r2;
}

}  // namespace

RgbImage::RgbImage(int w, int h, std::uint32_t colour) : width(w), height(h) {
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(colour & 0xFFu), static_cast<std::uint8_t>((colour >> 8) & 0xFFu),
                                     static_cast<std::uint8_t>((colour >> 16) & 0xFFu)});
}

void RgbImage::fill(const Rect& rect, std::uint32_t colour) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width);
    const int bottom = std::min(rect.y + rect.height, height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!insideRounded(rect, x, y)) continue;
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            pixels[at] = static_cast<std::uint8_t>(colour & 0xFFu);
            pixels[at + 1] = static_cast<std::uint8_t>((colour >> 8) & 0xFFu);
            pixels[at + 2] = static_cast<std::uint8_t>((colour >> 16) & 0xFFu);
        }
}

std::uint32_t RgbImage::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return std::uint32_t{pixels[i]} | (std::uint32_t{pixels[i + 1]} << 8) | (std::uint32_t{pixels[i + 2]} << 16);
}

RgbImage paintBoard(const BoardLayout& layout, const standin::Board& board) {
    RgbImage image(layout.width, layout.height, layout.background);
    for (const BodyPart& part : layout.bodies) image.fill(part.rect, part.colour);
    for (const CellPlace& place : layout.cells) image.fill(place.rect, board.cells[place.device->index][place.index()]);
    return image;
}

}  // namespace preview
