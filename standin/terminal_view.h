// The live view of the virtual devices on the terminal: the keyboard's 6 x 22 keys, the mouse,
// the mousepad's strip and the headset, drawn as devices in 24-bit colour and redrawn in place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "virtual_devices.h"

namespace standin {

// BOARD as lines of terminal text, under a title with the time of the frame just SHOWN and its device.
std::vector<std::string> boardLines(const Board& board, const VirtualDevice& shown, double milliseconds);

class TerminalView {
public:
    // The text that shows BOARD: the first time below whatever the terminal shows, from then on
    // over the last drawing (the cursor goes back up to its first line).
    std::string redraw(const Board& board, const VirtualDevice& shown, double milliseconds);

private:
    std::size_t linesShown_ = 0;
};

}  // namespace standin
