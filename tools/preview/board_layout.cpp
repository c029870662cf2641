#include "board_layout.h"

namespace preview {
namespace {

constexpr int margin = 24;
constexpr int pixelsPerUnit = 4;  // a key is 32 pixels square
constexpr std::uint32_t backgroundColour = 0x00181414u;  // colours are 0x00BBGGRR
constexpr std::uint32_t bodyColour = 0x00342E2Eu;
constexpr std::uint32_t padSurfaceColour = 0x00221E1Eu;

int scaled(int units) { return units * pixelsPerUnit; }

// R in pixels, from the layout's corner: inset by INSET on each side.
Rect pixels(const layout::Rect& r, int inset, int radius) {
    return Rect{margin + scaled(r.x) + inset, margin + scaled(r.y) + inset, scaled(r.width) - 2 * inset,
                scaled(r.height) - 2 * inset, radius};
}

Rect cellPixels(const layout::CellPlace& cell) {
    switch (cell.kind) {
    case layout::CellKind::key: return pixels(cell.rect, 2, 4);  // the gap between keys shows the body
    case layout::CellKind::light: return pixels(cell.rect, 0, 3);
    case layout::CellKind::keyless: break;
    }
    return pixels(cell.rect, 0, scaled(cell.rect.width) / 2);  // a round mark
}

// The body parts of DEVICE's outline.
void addBody(BoardLayout& board, const layout::DeviceLayout& device) {
    const Rect body = pixels(device.body, 0, 0);
    switch (device.device->index) {
    case 0: board.bodies.push_back({{body.x, body.y, body.width, body.height, 14}, bodyColour}); break;
    case 1: board.bodies.push_back({{body.x, body.y, body.width, body.height, body.width / 2}, bodyColour}); break;
    case 2:
        // The pad, its lights along the far edge and the surface below them.
        board.bodies.push_back({{body.x, body.y, body.width, body.height, 10}, bodyColour});
        board.bodies.push_back({{body.x + 16, body.y + 36, body.width - 32, body.height - 52, 6}, padSurfaceColour});
        break;
    default:
        // An arched band between two ear cups, its lights along the top of the arch.
        board.bodies.push_back({{body.x + 10, body.y, body.width - 20, body.height - 12, 50}, bodyColour});
        board.bodies.push_back({{body.x + 30, body.y + 20, body.width - 60, body.height - 12, 32}, backgroundColour});
        board.bodies.push_back({{body.x, body.y + 46, 44, body.height - 46, 16}, bodyColour});
        board.bodies.push_back({{body.x + body.width - 44, body.y + 46, 44, body.height - 46, 16}, bodyColour});
        break;
    }
}

BoardLayout makeLayout() {
    const layout::Rect drawing = layout::drawingSize();
    BoardLayout board{2 * margin + scaled(drawing.width), 2 * margin + scaled(drawing.height), backgroundColour, {}, {}};
    for (const layout::DeviceLayout& device : layout::deviceLayouts()) {
        addBody(board, device);
        for (const layout::CellPlace& cell : device.cells)
            board.cells.push_back(CellPlace{device.device, &cell, cellPixels(cell)});
    }
    return board;
}

}  // namespace

const BoardLayout& boardLayout() {
    static const BoardLayout layout = makeLayout();
    return layout;
}

const CellPlace* findCellPlace(const standin::VirtualDevice& device, std::size_t row, std::size_t column) {
    for (const CellPlace& place : boardLayout().cells)
        if (place.device == &device && place.row() == row && place.column() == column) return &place;
    return nullptr;
}

}  // namespace preview
