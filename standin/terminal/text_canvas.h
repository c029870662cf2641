// A grid of terminal character cells, each a glyph on a background, turned into lines of text
// with 24-bit colour escapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Colours are 0x00BBGGRR, as the SDK takes them; this one means the terminal's own colour.
inline constexpr std::uint32_t terminalColour = 0xFF000000u;

class TextCanvas {
public:
    TextCanvas(std::size_t width, std::size_t height);

    // Writes GLYPH (one character on the screen, any UTF-8) at column X of line Y; outside, nothing.
    void put(std::size_t x, std::size_t y, std::string_view glyph, std::uint32_t foreground, std::uint32_t background);
    // The same glyph in COUNT cells from X rightward.
    void repeat(std::size_t x, std::size_t y, std::size_t count, std::string_view glyph, std::uint32_t foreground,
                std::uint32_t background);
    // TEXT of single-byte characters from X rightward, on the terminal's background.
    void write(std::size_t x, std::size_t y, std::string_view text, std::uint32_t foreground);

    // Each line with its escapes, ending with the colours reset and the rest of the line cleared.
    std::vector<std::string> lines() const;

private:
    struct Cell {
        std::string glyph = " ";
        std::uint32_t foreground = terminalColour;
        std::uint32_t background = terminalColour;
    };
    std::size_t width_;
    std::vector<Cell> cells_;
};

}  // namespace standin
