// What every view draws around and on the cells: each device's body as rounded parts (the
// keyboard's case, the mouse's outline, the mousepad and its surface, the headset's band and ear
// cups), the palette they are drawn in, and the colour of a key's label. Beside the layout so that
// the window, the terminal view, the stills and the page draw the same devices from one place.
//
// Parts are in the layout's eighths of a key and are drawn in order: a later part covers an
// earlier one (the headset's arch is a band with the background drawn inside it).
#pragma once

#include <cstdint>
#include <span>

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
