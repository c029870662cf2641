// Where each device and each of its cells is drawn in a picture of the board, in pixels: the
// devices' one layout (device_layout.h) at the scale of the pictures, with the bodies drawn
// under the cells. The PNG stills and the HTML page both draw this, so they show the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device_layout.h"
#include "device_shapes.h"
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

// One cell of a device: a keycap, a light, or the small dim mark of a keyless cell.
struct CellPlace {
    const standin::VirtualDevice* device;
    const layout::CellPlace* cell;  // its kind, label and name
    Rect rect;

    std::size_t row() const { return cell->row; }
    std::size_t column() const { return cell->column; }
    std::size_t index() const { return cell->row * device->columns + cell->column; }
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

using layout::shownColour;

using layout::labelColour;

}  // namespace preview
