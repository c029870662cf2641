// A 5 x 7 pixel font of the characters that the keys' labels use, drawn by hand: the PNG stills
// need no font library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace preview {

inline constexpr int glyphWidth = 5;
inline constexpr int glyphHeight = 7;
inline constexpr int glyphAdvance = glyphWidth + 1;

// The rows of C's glyph from the top, the leftmost pixel in bit 4; all zero for a character it
// does not have. "^", "v", "<" and ">" are the arrows.
std::array<std::uint8_t, glyphHeight> glyph(char c);

constexpr int textWidth(std::string_view text) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * glyphAdvance - 1;
}

}  // namespace preview
