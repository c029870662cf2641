#include "window_drawing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "device_shapes.h"

namespace standin::win32 {
namespace {

// ----- Geometry: the layout's eighths of a key, scaled to pixels of the client area.

constexpr int pixelsPerUnit = 5;  // a standard key is 40 pixels wide
constexpr int margin = 12;
constexpr int statusLineHeight = 18;
constexpr int statusLines = 3;

int drawingBottom() { return margin + layout::drawingSize().height * pixelsPerUnit; }

RECT toPixels(const layout::Rect& rect) {
    const int left = margin + rect.x * pixelsPerUnit;
    const int top = margin + rect.y * pixelsPerUnit;
    return RECT{left, top, left + rect.width * pixelsPerUnit, top + rect.height * pixelsPerUnit};
}

RECT inset(RECT rect, int by) { return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

// Where a cell's own colour is painted: a keycap's face inside its rim, a light's shape, a
// keyless cell's small mark.
RECT colourArea(const layout::CellPlace& cell) {
    return inset(toPixels(cell.rect), cell.kind == layout::CellKind::key ? 3 : 1);
}

// A point of the colour area that no label covers: the bottom of a keycap's face (its label sits
// at the top), the middle of anything else.
POINT colourPoint(const layout::CellPlace& cell) {
    const RECT area = colourArea(cell);
    const LONG middleX = area.left + (area.right - area.left) / 2;
    if (cell.kind == layout::CellKind::key) return POINT{middleX, area.bottom - 5};
    return POINT{middleX, area.top + (area.bottom - area.top) / 2};
}

// ----- Colours: frames hold 0x00BBGGRR, which is also GDI's COLORREF.

COLORREF gdiColour(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0x00FFFFFFu); }

constexpr COLORREF rimColour = RGB(16, 16, 18);
constexpr COLORREF hoverColour = RGB(255, 255, 255);
constexpr COLORREF textColour = RGB(210, 210, 215);
constexpr COLORREF reportColour = RGB(255, 200, 90);

// "#RRGGBB, sent as 00BBGGRR"
std::string describeColour(std::uint32_t colour) {
    char text[40];
    std::snprintf(text, sizeof text, "#%02X%02X%02X, sent as %08X", static_cast<unsigned>(colour & 0xFFu),
                  static_cast<unsigned>((colour >> 8) & 0xFFu), static_cast<unsigned>((colour >> 16) & 0xFFu),
                  static_cast<unsigned>(colour));
    return text;
}

// ----- The status lines.

std::string framesText(const WindowPicture& picture) {
    if (picture.frames.shown == nullptr) return "Waiting for the game's first frame";
    std::string text = "Frames a second:";
    for (const VirtualDevice& device : virtualDevices) {
        text += device.index == 0 ? " " : ", ";
        text += std::string(device.name) + " " + std::to_string(picture.framesPerSecond[device.index]);
    }
    char time[64];
    std::snprintf(time, sizeof time, ". Last frame at %.3f s", picture.frames.lastMilliseconds / 1000.0);
    return text + time;
}

std::string reportsText(const WindowPicture& picture) {
    if (picture.sdkReports.empty()) return "The real SDK would take these calls as they are";
    return "The real SDK would differ: " + picture.sdkReports + " (see standard error)";
}

std::string hoverText(const WindowPicture& picture) {
    if (picture.hovered == nullptr) return "Point at a key or light to see its name, cell and colour";
    const layout::CellPlace& cell = *picture.hovered;
    const VirtualDevice& device = *picture.hoveredDevice->device;
    const std::size_t index = cell.row * device.columns + cell.column;
    return std::string(cell.name) + ": " + device.name + " row " + std::to_string(cell.row) + ", column " +
           std::to_string(cell.column) + ", " + describeColour(picture.frames.board.cells[device.index][index]);
}

// ----- Drawing.

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawBody(HDC dc, const VirtualDevice& device) {
    const Selected brush(dc, GetStockObject(DC_BRUSH));
    const Selected pen(dc, GetStockObject(NULL_PEN));
    for (const layout::BodyShape& shape : layout::bodyShapes(device)) {
        const RECT r = toPixels(shape.rect);
        SetDCBrushColor(dc, gdiColour(layout::fillColour(shape.fill)));
        // RoundRect takes the ellipse's size, and with no pen leaves out the right and bottom edge.
        const int corner = 2 * shape.radius * pixelsPerUnit;
        RoundRect(dc, r.left, r.top, r.right + 1, r.bottom + 1, corner, corner);
    }
}

// An arrow key's label as the layout draws it, each of its pixels arrowScale pixels square with its
// top-left corner at (LEFT, TOP): as the stills and the page show it, where a font's "^" would not.
constexpr int arrowScale = 2;

void drawArrow(HDC dc, const char* label, int left, int top, COLORREF colour) {
    const layout::ArrowRows rows = layout::arrowRows(label);
    for (int row = 0; row < layout::arrowHeight; ++row)
        for (int column = 0; column < layout::arrowWidth; ++column)
            if ((rows[static_cast<std::size_t>(row)] >> (layout::arrowWidth - 1 - column) & 1u) != 0) {
                const int x = left + column * arrowScale;
                const int y = top + row * arrowScale;
                fill(dc, RECT{x, y, x + arrowScale, y + arrowScale}, colour);
            }
}

void drawCell(HDC dc, HFONT labelFont, const layout::CellPlace& cell, std::uint32_t colour) {
    const RECT area = colourArea(cell);
    switch (cell.kind) {
    case layout::CellKind::key: {
        fill(dc, inset(toPixels(cell.rect), 1), rimColour);
        fill(dc, area, gdiColour(colour));
        if (layout::isArrowLabel(cell.label)) {
            drawArrow(dc, cell.label, area.left + 3, area.top + 3, gdiColour(layout::labelColour(colour)));
            break;
        }
        const Selected font(dc, labelFont);
        SetTextColor(dc, gdiColour(layout::labelColour(colour)));
        RECT label{area.left + 3, area.top + 2, area.right - 2, area.bottom};
        DrawTextA(dc, cell.label, -1, &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        break;
    }
    case layout::CellKind::light: fill(dc, area, gdiColour(colour)); break;
    case layout::CellKind::keyless: fill(dc, area, gdiColour(layout::shownColour(cell, colour))); break;
    }
}

void drawHover(HDC dc, const layout::CellPlace& cell) {
    const RECT around = inset(toPixels(cell.rect), -1);
    SetDCBrushColor(dc, hoverColour);
    FrameRect(dc, &around, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawStatus(HDC dc, HFONT statusFont, const WindowPicture& picture) {
    const Selected font(dc, statusFont);
    const std::string lines[statusLines] = {framesText(picture), reportsText(picture), hoverText(picture)};
    for (int i = 0; i < statusLines; ++i) {
        SetTextColor(dc, i == 1 && !picture.sdkReports.empty() ? reportColour : textColour);
        RECT line{margin, drawingBottom() + margin / 2 + i * statusLineHeight, clientWidth() - margin,
                  drawingBottom() + margin / 2 + (i + 1) * statusLineHeight};
        DrawTextA(dc, lines[i].c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

HFONT makeFont(int height, int weight) {
    return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

HBITMAP makeBitmap(HWND window) {
    const WindowDc screen(window);
    return screen.get() == nullptr ? nullptr : CreateCompatibleBitmap(screen.get(), clientWidth(), clientHeight());
}

}  // namespace

int clientWidth() { return layout::drawingSize().width * pixelsPerUnit + 2 * margin; }
int clientHeight() { return drawingBottom() + margin + statusLines * statusLineHeight + margin / 2; }

layout::CellAtPoint cellAtClientPoint(int x, int y) {
    if (x < margin || y < margin) return layout::CellAtPoint{nullptr, nullptr};
    return layout::cellAtPoint((x - margin) / pixelsPerUnit, (y - margin) / pixelsPerUnit);
}

WindowCanvas::WindowCanvas(HWND window)
    : bitmap_(makeBitmap(window)),
      buffer_(WindowDc(window).get()),
      labelFont_(makeFont(11, FW_BOLD)),
      statusFont_(makeFont(13, FW_NORMAL)) {
    // The bitmap stays selected for the buffer's life; the buffer is deleted first.
    if (ready()) SelectObject(buffer_.get(), bitmap_.get());
}

void WindowCanvas::paint(HDC screen, const WindowPicture& picture) {
    if (!ready()) return;
    const HDC dc = buffer_.get();
    fill(dc, RECT{0, 0, clientWidth(), clientHeight()}, gdiColour(layout::backgroundColour));
    SetBkMode(dc, TRANSPARENT);
    for (const layout::DeviceLayout& device : layout::deviceLayouts()) {
        drawBody(dc, *device.device);
        const std::vector<std::uint32_t>& cells = picture.frames.board.cells[device.device->index];
        // Keyless marks first: a wide key drawn over the spot of one hides it, as on the device.
        for (const layout::CellKind pass : {layout::CellKind::keyless, layout::CellKind::light, layout::CellKind::key})
            for (const layout::CellPlace& cell : device.cells)
                if (cell.kind == pass)
                    drawCell(dc, labelFont_.get(), cell, cells[cell.row * device.device->columns + cell.column]);
    }
    if (picture.hovered != nullptr) drawHover(dc, *picture.hovered);
    drawStatus(dc, statusFont_.get(), picture);
    BitBlt(screen, 0, 0, clientWidth(), clientHeight(), dc, 0, 0, SRCCOPY);
}

void writeWindowMap(HWND window, const char* path) {
    // Written beside the file and moved over it, so that a reader never sees half of it.
    const std::string partial = std::string(path) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) return;
    constexpr const char* kinds[] = {"key", "light", "keyless"};
    for (const layout::DeviceLayout& device : layout::deviceLayouts())
        for (const layout::CellPlace& cell : device.cells) {
            POINT point = colourPoint(cell);
            ClientToScreen(window, &point);
            std::fprintf(file, "%s %zu %zu %s %ld %ld\n", device.device->name, cell.row, cell.column,
                         kinds[static_cast<std::size_t>(cell.kind)], static_cast<long>(point.x),
                         static_cast<long>(point.y));
        }
    std::fclose(file);
    MoveFileExA(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace standin::win32
