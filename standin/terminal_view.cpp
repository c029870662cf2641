#include "terminal_view.h"

#include <algorithm>
#include <cstdio>

#include "text_canvas.h"

namespace standin {
namespace {

constexpr std::uint32_t bodyColour = 0x00383838u;
constexpr std::uint32_t labelColour = 0x00A0A0A0u;
constexpr std::size_t cellWidth = 2;
constexpr std::size_t cellPitch = cellWidth + 1;
constexpr std::size_t bodyPadding = 2;

constexpr std::size_t bodyWidth(const VirtualDevice& device) {
    return bodyPadding * 2 + device.columns * cellPitch - 1;
}

constexpr const char* upperHalf = "\xE2\x96\x80";  // ▀
constexpr const char* lowerHalf = "\xE2\x96\x84";  // ▄

// A device's body of HEIGHT lines at (X, Y), with a half-line edge above and its corners left
// out, so that it reads as a rounded object rather than a box.
void drawBody(TextCanvas& canvas, std::size_t x, std::size_t y, std::size_t width, std::size_t height) {
    canvas.repeat(x + 1, y - 1, width - 2, lowerHalf, bodyColour, terminalColour);
    for (std::size_t line = 0; line < height; ++line) canvas.repeat(x, y + line, width, " ", bodyColour, bodyColour);
}

// The device's cells as keys inside its body, whose top line is Y: each key the upper half of
// its line, so that the lower half is the gap to the next row.
void drawCells(TextCanvas& canvas, std::size_t x, std::size_t y, const VirtualDevice& device, const Board& board) {
    const std::vector<std::uint32_t>& cells = board.cells[device.index];
    for (std::size_t row = 0; row < device.rows; ++row)
        for (std::size_t column = 0; column < device.columns; ++column)
            canvas.repeat(x + bodyPadding + column * cellPitch, y + row, cellWidth, upperHalf,
                          cells[row * device.columns + column], bodyColour);
}

}  // namespace

std::vector<std::string> boardLines(const Board& board, const VirtualDevice& shown, double milliseconds) {
    // Keyboard across the top; the mouse below it on the left, the mousepad and the headset beside it.
    const std::size_t keyboardTop = 3;
    const std::size_t lowerTop = keyboardTop + keyboardDevice.rows + 2;
    const std::size_t padLeft = bodyWidth(mouseDevice) + 2;
    const std::size_t padLines = 3;
    const std::size_t headsetTop = lowerTop + padLines + 2;
    TextCanvas canvas(std::max(bodyWidth(keyboardDevice), padLeft + bodyWidth(mousepadDevice)) + 1,
                      lowerTop + mouseDevice.rows);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f s", milliseconds / 1000.0);
    canvas.write(0, 0, std::string("Kelvix virtual devices   ") + seconds + "   " + shown.name, terminalColour);

    canvas.write(1, keyboardTop - 2, "keyboard", labelColour);
    drawBody(canvas, 0, keyboardTop, bodyWidth(keyboardDevice), keyboardDevice.rows);
    drawCells(canvas, 0, keyboardTop, keyboardDevice, board);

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

std::string TerminalView::redraw(const Board& board, const VirtualDevice& shown, double milliseconds) {
    std::string text;
    if (linesShown_ > 0) text = "\x1b[" + std::to_string(linesShown_) + "A\r";
    const std::vector<std::string> lines = boardLines(board, shown, milliseconds);
    for (const std::string& line : lines) text += line + "\n";
    linesShown_ = lines.size();
    return text;
}

}  // namespace standin
