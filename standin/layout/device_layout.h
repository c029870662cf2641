// Where every cell of every virtual device sits on a drawing of the devices, and what a person
// calls it: one description for every view (the stand-in's window and terminal view, the PNG
// stills and the HTML page), so that they all show the same keyboard.
//
// Places are in eighths of a key: a standard key is 8 x 8, Space 50 x 8, numpad 0 16 x 8,
// numpad + and Enter 8 x 16. A view multiplies by its own scale and insets keycaps as it likes.
// Every cell of a device is listed exactly once, row after row, as a key, a light or a keyless
// cell. Keyless cells have a small place (2 x 2) of their own, for a view to draw small and dim:
// in the gap where the key would be, or, when a wide key covers that spot, in a lane along the
// keyboard's front edge.
//
//   const layout::CellPlace* place = layout::findCell(standin::keyboardDevice, 5, 7);
//   // place->name is "Space", place->rect is {46, 48, 50, 8}
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "virtual_devices.h"

namespace layout {

inline constexpr int unitsPerKey = 8;

// A rectangle on the drawing, in eighths of a key from the drawing's top-left corner.
struct Rect {
    int x, y, width, height;

    constexpr bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

enum class CellKind : std::uint8_t {
    key,      // a keycap, with a label
    light,    // an LED or a lit zone of a device's body
    keyless,  // no key or light shows this cell
};

// One cell of a device on the drawing.
struct CellPlace {
    std::size_t row;
    std::size_t column;
    CellKind kind;
    const char* label;  // printed on the keycap ("ESC", "F1"); empty for lights and keyless cells
    const char* name;   // what a person calls it ("Esc", "numpad Enter", "scroll wheel", "no key")
    Rect rect;

    constexpr bool lit() const { return kind != CellKind::keyless; }
};

// What a view shows of COLOUR (0x00BBGGRR) on CELL: a keyless cell half as bright, so that paint on
// it is visible but plainly not on a key.
// The page's script applies the same two rules from these numbers.
struct KeylessDimming {
    unsigned shift;
    std::uint32_t mask;
};
inline constexpr KeylessDimming keylessDimming{1, 0x007F7F7Fu};
constexpr std::uint32_t shownColour(const CellPlace& cell, std::uint32_t colour) {
    return cell.lit() ? colour : (colour >> keylessDimming.shift) & keylessDimming.mask;
}

// A colour's perceived brightness, red, green and blue weighed, and where a label turns dark.
struct LabelContrast {
    std::uint32_t red, green, blue, threshold;
};
inline constexpr LabelContrast labelContrast{299u, 587u, 114u, 140000u};

// True when a keycap of COLOUR is light enough to want a dark label.
constexpr bool takesDarkLabel(std::uint32_t colour) {
    return labelContrast.red * (colour & 0xFFu) + labelContrast.green * ((colour >> 8) & 0xFFu) +
               labelContrast.blue * ((colour >> 16) & 0xFFu) >
           labelContrast.threshold;
}

// A device on the drawing: the outline of its body and all its cells, row after row.
struct DeviceLayout {
    const standin::VirtualDevice* device;
    Rect body;
    std::span<const CellPlace> cells;
};

// The devices in the order of standin::virtualDevices.
std::span<const DeviceLayout> deviceLayouts();
const DeviceLayout& deviceLayout(const standin::VirtualDevice& device);

// The size of the whole drawing, every device's body inside it.
Rect drawingSize();

// DEVICE's cell (ROW, COLUMN), or null outside its grid.
const CellPlace* findCell(const standin::VirtualDevice& device, std::size_t row, std::size_t column);

// What the drawing shows at (X, Y): a key or a light before a keyless cell; null for nothing.
struct CellAtPoint {
    const DeviceLayout* device;
    const CellPlace* cell;
};
CellAtPoint cellAtPoint(int x, int y);

}  // namespace layout
