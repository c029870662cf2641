/*
 * Drawing calls fill one row-major grid of cells, which lines() then turns into strings for the
 * caller to output. repeat() and write() both go through put(), so its bounds check covers them
 * too. A later glyph replaces whatever an earlier call left in its cell, so backgrounds must be
 * drawn first.
 */
#include "text_canvas.h"

#include <cstdio>

namespace standin {
namespace {

// "\x1b[38;2;R;G;Bm" for a foreground (LAYER 38) or background (48); the terminal's own colour
// is "\x1b[39m" or "\x1b[49m".
std::string colourEscape(int layer, std::uint32_t colour) {
    char text[32];
    // Tested first because the marker's low 24 bits are zero and would otherwise come out as
    // black.
    if (colour == terminalColour)
        std::snprintf(text, sizeof text, "\x1b[%dm", layer + 1);
    else
        std::snprintf(text, sizeof text, "\x1b[%d;2;%u;%u;%um", layer, static_cast<unsigned>(colour & 0xFFu),
                      static_cast<unsigned>((colour >> 8) & 0xFFu), static_cast<unsigned>((colour >> 16) & 0xFFu));
    return text;
}

}  // namespace

TextCanvas::TextCanvas(std::size_t width, std::size_t height) : width_(width), cells_(width * height) {}

void TextCanvas::put(std::size_t x, std::size_t y, std::string_view glyph, std::uint32_t foreground,
                     std::uint32_t background) {
    // With a zero width the first test already returns, so the division is never reached.
    if (x >= width_ || y >= cells_.size() / width_) return;
    cells_[y * width_ + x] = Cell{std::string(glyph), foreground, background};
}

void TextCanvas::repeat(std::size_t x, std::size_t y, std::size_t count, std::string_view glyph,
                        std::uint32_t foreground, std::uint32_t background) {
    for (std::size_t i = 0; i < count; ++i) put(x + i, y, glyph, foreground, background);
}

void TextCanvas::write(std::size_t x, std::size_t y, std::string_view text, std::uint32_t foreground) {
    for (std::size_t i = 0; i < text.size(); ++i) put(x + i, y, text.substr(i, 1), foreground, terminalColour);
}

std::vector<std::string> TextCanvas::lines() const {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < cells_.size(); start += width_) {
        std::string line = "\x1b[0m";
        std::uint32_t foreground = terminalColour;
        std::uint32_t background = terminalColour;
        for (std::size_t i = start; i < start + width_; ++i) {
            const Cell& cell = cells_[i];
            // An escape is added only where the colour changes; the reset opening the line makes
            // the starting values true.
            if (cell.foreground != foreground) line += colourEscape(38, foreground = cell.foreground);
            if (cell.background != background) line += colourEscape(48, background = cell.background);
            line += cell.glyph;
        }
        // Colours are reset before the erase, since many terminals clear with the current
        // background.
        lines.push_back(line + "\x1b[0m\x1b[K");
    }
    return lines;
}

}  // namespace standin
