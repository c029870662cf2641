#include "terminal_view.h"

#include <algorithm>
#include <cstdio>

#include "device_layout.h"
#include "device_shapes.h"
#include "text_canvas.h"

namespace standin {
namespace {

// The bodies in the colour every view gives them; the terminal draws their outlines in blocks.
constexpr std::uint32_t bodyColour = layout::bodyColour;
constexpr std::uint32_t labelColour = 0x00A0A0A0u;
constexpr std::size_t cellWidth = 2;
constexpr std::size_t cellPitch = cellWidth + 1;
constexpr std::size_t bodyPadding = 2;
// The keyboard's layout on the terminal: 3 columns for a key's 8 units, a line for each row.
constexpr int columnsPerKey = 3;

constexpr std::size_t bodyWidth(const VirtualDevice& device) {
    return bodyPadding * 2 + device.columns * cellPitch - 1;
}

std::size_t keyboardColumn(int units) {
    return static_cast<std::size_t>(units * columnsPerKey / layout::unitsPerKey);
}
std::size_t keyboardLine(int units) { return static_cast<std::size_t>(units / layout::unitsPerKey); }

const layout::DeviceLayout& keyboardLayout() { return layout::deviceLayout(keyboardDevice); }
const std::size_t keyboardWidth = keyboardColumn(keyboardLayout().body.width) + 2;
const std::size_t keyboardLines = keyboardLine(keyboardLayout().body.height - 1) + 1;

constexpr const char* upperHalf = "\xE2\x96\x80";  // ▀
constexpr const char* lowerHalf = "\xE2\x96\x84";  // ▄
constexpr const char* fullBlock = "\xE2\x96\x88";  // █

// A device's body of HEIGHT lines at (X, Y), with a half-line edge above and its corners left
// out, so that it reads as a rounded object rather than a box.
void drawBody(TextCanvas& canvas, std::size_t x, std::size_t y, std::size_t width, std::size_t height) {
    canvas.repeat(x + 1, y - 1, width - 2, lowerHalf, bodyColour, terminalColour);
    for (std::size_t line = 0; line < height; ++line) canvas.repeat(x, y + line, width, " ", bodyColour, bodyColour);
}

// The keyboard's cells where the layout puts them, its body's top line at Y: each key the upper
// half of its line, so that the lower half is the gap to the next row; a key two rows high fills
// its first line.
void drawKeyboard(TextCanvas& canvas, std::size_t y, const Board& board) {
    const layout::DeviceLayout& keyboard = keyboardLayout();
    const std::vector<std::uint32_t>& cells = board.cells[keyboardDevice.index];
    for (const layout::CellPlace& cell : keyboard.cells) {
        const std::uint32_t colour = cells[cell.row * keyboardDevice.columns + cell.column];
        const int left = cell.rect.x - keyboard.body.x;
        const int top = cell.rect.y - keyboard.body.y;
        const std::size_t column = 1 + keyboardColumn(left);
        if (!cell.lit()) {
            canvas.put(column, y + keyboardLine(top), keylessMark, layout::shownColour(cell, colour), bodyColour);
            continue;
        }
        const std::size_t width = std::max<std::size_t>(1, keyboardColumn(left + cell.rect.width) - keyboardColumn(left) - 1);
        const std::size_t first = keyboardLine(top);
        const std::size_t last = keyboardLine(top + cell.rect.height - layout::unitsPerKey);
        for (std::size_t line = first; line <= last; ++line)
            canvas.repeat(column, y + line, width, line < last ? fullBlock : upperHalf, colour, bodyColour);
    }
}

// A device's cells as a grid inside its body, whose top line is Y: lights as the keyboard's keys,
// cells without a light marked.
void drawCells(TextCanvas& canvas, std::size_t x, std::size_t y, const VirtualDevice& device, const Board& board) {
    const std::vector<std::uint32_t>& cells = board.cells[device.index];
    for (const layout::CellPlace& cell : layout::deviceLayout(device).cells) {
        const std::uint32_t colour = cells[cell.row * device.columns + cell.column];
        const std::size_t column = x + bodyPadding + cell.column * cellPitch;
        if (cell.lit())
            canvas.repeat(column, y + cell.row, cellWidth, upperHalf, colour, bodyColour);
        else
            canvas.put(column, y + cell.row, keylessMark, layout::shownColour(cell, colour), bodyColour);
    }
}

}  // namespace

std::vector<std::string> boardLines(const Board& board, const VirtualDevice& shown, double milliseconds) {
    // Keyboard across the top; the mouse below it on the left, the mousepad and the headset beside it.
    const std::size_t keyboardTop = 3;
    const std::size_t lowerTop = keyboardTop + keyboardLines + 2;
    const std::size_t padLeft = bodyWidth(mouseDevice) + 2;
    const std::size_t padLines = 3;
    const std::size_t headsetTop = lowerTop + padLines + 2;
    TextCanvas canvas(std::max(keyboardWidth, padLeft + bodyWidth(mousepadDevice)) + 1, lowerTop + mouseDevice.rows);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f s", milliseconds / 1000.0);
    canvas.write(0, 0, std::string("Kelvix virtual devices   ") + seconds + "   " + shown.name, terminalColour);

    canvas.write(1, keyboardTop - 2, "keyboard", labelColour);
    drawBody(canvas, 0, keyboardTop, keyboardWidth, keyboardLines);
    drawKeyboard(canvas, keyboardTop, board);

    canvas.write(1, lowerTop - 2, "mouse", labelColour);
    drawBody(canvas, 0, lowerTop, bodyWidth(mouseDevice), mouseDevice.rows);
    drawCells(canvas, 0, lowerTop, mouseDevice, board);

    // The mousepad's lights run along its far edge; below them, the pad itself.
    canvas.write(padLeft + 1, lowerTop - 2, "mousepad", labelColour);
    drawBody(canvas, padLeft, lowerTop, bodyWidth(mousepadDevice), padLines);
    drawCells(canvas, padLeft, lowerTop, mousepadDevice, board);

    canvas.write(padLeft + 1, headsetTop - 2, "headset", labelColour);
    drawBody(canvas, padLeft, headsetTop, bodyWidth(headsetDevice), headsetDevice.rows);
    drawCells(canvas, padLeft, headsetTop, headsetDevice, board);
    return canvas.lines();
}

namespace {

// Fewer lines than this beside the view and the game's lines would hardly be readable: then the
// view keeps to the top and the game's lines scroll below it, in what the screen has.
constexpr std::size_t fewestGameLines = 8;

std::string escape(std::size_t number, const char* code) { return "\x1b[" + std::to_string(number) + code; }
std::string moveTo(std::size_t line) { return "\x1b[" + std::to_string(line) + ";1H"; }
constexpr const char* saveCursor = "\x1b" "7";
constexpr const char* restoreCursor = "\x1b" "8";

}  // namespace

std::string TerminalView::redraw(const Board& board, const VirtualDevice& shown, double milliseconds) {
    const std::vector<std::string> lines = boardLines(board, shown, milliseconds);
    std::string text;
    if (!drawn_) {
        drawn_ = true;
        atBottom_ = screenLines_ >= lines.size() + fewestGameLines;
        if (atBottom_) {
            // New lines make room below the game's last line (scrolling what is shown into the
            // history when the cursor is low), the cursor goes back up to where the game left it,
            // and the lines above the view become the region that scrolls.
            firstLine_ = screenLines_ - lines.size() + 1;
            text = std::string(lines.size(), '\n') + escape(lines.size(), "A") + saveCursor +
                   "\x1b[1;" + std::to_string(firstLine_ - 1) + "r" + restoreCursor;
        } else {
            // From the last line, new lines scroll what is shown into the history; the lines below
            // the view become the game's, the cursor at their top.
            firstLine_ = 1;
            text = "\x1b[999B" + std::string(50, '\n') + escape(lines.size() + 1, "r") + moveTo(lines.size() + 1);
        }
    }
    text += saveCursor;
    for (std::size_t i = 0; i < lines.size(); ++i) text += moveTo(firstLine_ + i) + lines[i];
    return text + restoreCursor;
}

std::string TerminalView::release() const {
    if (!drawn_) return "";
    // The whole screen scrolls again; the last picture stays, with the cursor past it.
    if (atBottom_) return "\x1b[r" + moveTo(screenLines_) + "\n";
    return std::string(saveCursor) + "\x1b[r" + restoreCursor;
}

}  // namespace standin
