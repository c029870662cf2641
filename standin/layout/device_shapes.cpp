#include "device_shapes.h"

#include <array>

namespace layout {
namespace {

Rect bodyOf(std::size_t index) { return deviceLayouts()[index].body; }

}  // namespace

std::span<const BodyShape> bodyShapes(const standin::VirtualDevice& device) {
    static const Rect keyboard = bodyOf(standin::keyboardDevice.index);
    static const Rect mouse = bodyOf(standin::mouseDevice.index);
    static const Rect pad = bodyOf(standin::mousepadDevice.index);
    static const Rect headset = bodyOf(standin::headsetDevice.index);
    static const std::array<BodyShape, 1> keyboardShapes{{{keyboard, 3, ShapeFill::body}}};
    // The mouse is rounded at both ends: a pill as wide as its body.
    static const std::array<BodyShape, 1> mouseShapes{{{mouse, mouse.width / 2, ShapeFill::body}}};
    // The pad, its lights along the far edge and the cloth below them.
    static const std::array<BodyShape, 2> padShapes{{
        {pad, 2, ShapeFill::body},
        {Rect{pad.x + 4, pad.y + 9, pad.width - 8, pad.height - 13}, 2, ShapeFill::surface},
    }};
    // An arched band between two ear cups, its lights along the top of the arch.
    constexpr int cupWidth = 11;
    static const std::array<BodyShape, 4> headsetShapes{{
        {Rect{headset.x + 2, headset.y, headset.width - 4, headset.height - 3}, 12, ShapeFill::body},
        {Rect{headset.x + 8, headset.y + 5, headset.width - 16, headset.height - 3}, 8, ShapeFill::background},
        {Rect{headset.x, headset.y + 12, cupWidth, headset.height - 12}, 4, ShapeFill::body},
        {Rect{headset.x + headset.width - cupWidth, headset.y + 12, cupWidth, headset.height - 12}, 4,
         ShapeFill::body},
    }};
    switch (device.index) {
    case 0: return keyboardShapes;
    case 1: return mouseShapes;
    case 2: return padShapes;
    default: return headsetShapes;
    }
}

}  // namespace layout
