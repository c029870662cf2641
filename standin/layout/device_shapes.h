// What every view draws around and on the cells: each device's body as rounded parts (the
// keyboard's case, the mouse's outline, the mousepad and its surface, the headset's band and ear
// cups), the palette they are drawn in, and the colour of a key's label. Beside the layout so that
// the window, the terminal view, the stills and the page draw the same devices from one place.
//
// Parts are in the layout's eighths of a key and are drawn in order: a later part covers an
// earlier one (the headset's arch is a band with the background drawn inside it).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "device_layout.h"

namespace layout {

// Colours are 0x00BBGGRR, as the frames hold them.
inline constexpr std::uint32_t backgroundColour = 0x00181414u;
inline constexpr std::uint32_t bodyColour = 0x00342E2Eu;
inline constexpr std::uint32_t surfaceColour = 0x00221E1Eu;  // the mousepad's cloth

// A key's label: dark on a light keycap, light on a dark one.
inline constexpr std::uint32_t darkLabelColour = 0x00181818u;
inline constexpr std::uint32_t lightLabelColour = 0x00D0D0D0u;
constexpr std::uint32_t labelColour(std::uint32_t keyColour) {
    return takesDarkLabel(keyColour) ? darkLabelColour : lightLabelColour;
}

// The arrow keys' labels, "^", "v", "<" and ">", are arrows in every view that draws pixels: 5 x 7
// of them, each row from the top with its leftmost pixel in bit 4.
inline constexpr int arrowWidth = 5;
inline constexpr int arrowHeight = 7;
using ArrowRows = std::array<std::uint8_t, arrowHeight>;
constexpr bool isArrowLabel(std::string_view label) {
    return label == "^" || label == "v" || label == "<" || label == ">";
}
// LABEL's arrow; all zero for a label that is not an arrow's.
constexpr ArrowRows arrowRows(std::string_view label) {
    if (label == "^") return {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04};
    if (label == "v") return {0x04, 0x04, 0x04, 0x04, 0x15, 0x0E, 0x04};
    if (label == "<") return {0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00};
    if (label == ">") return {0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00};
    return {};
}

enum class ShapeFill : std::uint8_t { body, surface, background };

// One rounded part of a device's body; RADIUS in eighths of a key, at most half the shorter side.
struct BodyShape {
    Rect rect;
    int radius;
    ShapeFill fill;
};

constexpr std::uint32_t fillColour(ShapeFill fill) {
    switch (fill) {
    case ShapeFill::body: return bodyColour;
    case ShapeFill::surface: return surfaceColour;
    case ShapeFill::background: break;
    }
    return backgroundColour;
}

// DEVICE's body, its parts in drawing order.
std::span<const BodyShape> bodyShapes(const standin::VirtualDevice& device);

}  // namespace layout
