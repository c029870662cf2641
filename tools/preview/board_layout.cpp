#include "board_layout.h"

namespace preview {
namespace {

constexpr int margin = 24;
constexpr int pixelsPerUnit = 4;  // a key is 32 pixels square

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

// DEVICE's body, part by part, as every view draws it.
void addBody(BoardLayout& board, const layout::DeviceLayout& device) {
    for (const layout::BodyShape& shape : layout::bodyShapes(*device.device))
        board.bodies.push_back({pixels(shape.rect, 0, scaled(shape.radius)), layout::fillColour(shape.fill)});
}

BoardLayout makeLayout() {
    const layout::Rect drawing = layout::drawingSize();
    BoardLayout board{2 * margin + scaled(drawing.width), 2 * margin + scaled(drawing.height), layout::backgroundColour, {}, {}};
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
