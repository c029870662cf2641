// The live view of the virtual devices on the terminal: the keyboard as the devices' one layout
// draws it (wide keys wide, keyless cells marked), the mouse's lights, the mousepad's strip and
// the headset, in 24-bit colour.
//
// The view keeps to a fixed region of the terminal and the game's own console output scrolls in
// the lines beside it, so that each frame redraws the view and never a line the game wrote:
// the bottom lines when the terminal says how many it has (the game's lines scroll above the view
// into the terminal's history as usual), else the top lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "virtual_devices.h"

namespace standin {

// BOARD as lines of terminal text, under a title with the time of the frame just SHOWN and its device.
std::vector<std::string> boardLines(const Board& board, const VirtualDevice& shown, double milliseconds);

// The mark of a cell that no key or light shows.
inline constexpr const char* keylessMark = "\xE2\x96\xAA";  // ▪

class TerminalView {
public:
    // SCREEN_LINES: how many lines the terminal shows, 0 when unknown.
    explicit TerminalView(std::size_t screenLines = 0) : screenLines_(screenLines) {}

    // The text that shows BOARD. The first time it makes room for the view and keeps the rest of
    // the screen for the game; each time it draws the view there and puts the cursor back where
    // the game left it.
    std::string redraw(const Board& board, const VirtualDevice& shown, double milliseconds);

    // The text that gives the whole terminal back to the game, the cursor on a new line below
    // both the game's lines and the view; empty when nothing was drawn.
    std::string release() const;

private:
    std::size_t screenLines_;
    bool drawn_ = false;
    bool atBottom_ = false;
    std::size_t firstLine_ = 1;  // of the view, counted from 1 as the terminal does
};

}  // namespace standin
