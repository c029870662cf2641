// Where each device and each of its cells is drawn in a picture of the board: the one geometry
// that the PNG stills and the HTML page both draw, so that they show the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "virtual_devices.h"

namespace preview {

// A rectangle in pixels from the picture's top-left corner, its corners rounded by RADIUS.
struct Rect {
    int x, y, width, height, radius;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// A part of a device's body, always of one colour (0x00BBGGRR).
struct BodyPart {
    Rect rect;
    std::uint32_t colour;
};

// One lit cell of a device: key, LED or zone.
struct CellPlace {
    const standin::VirtualDevice* device;
    std::size_t row;
    std::size_t column;
    Rect rect;

    std::size_t index() const { return row * device->columns + column; }
};

struct BoardLayout {
    int width;
    int height;
    std::uint32_t background;
    std::vector<BodyPart> bodies;  // drawn first, in order
    std::vector<CellPlace> cells;  // drawn over them, in the colours of a frame
};

const BoardLayout& boardLayout();

// The place of DEVICE's cell (ROW, COLUMN), or null.
const CellPlace* findCellPlace(const standin::VirtualDevice& device, std::size_t row, std::size_t column);

}  // namespace preview
