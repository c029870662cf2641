// Painting keyboard effects straight into a frame, and comparing frames cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/colour.h"
#include "painted_frame.h"

namespace kelvix::testing {

// A keyboard frame of exactly 132 cells on the heap, so that the address sanitizer stops any
// write past its end.
using KeyboardCells = std::vector<Colour>;

// 132 cells, every one COLOUR.
KeyboardCells keyboardOf(Colour colour = untouched);

// Equal when every cell matches; otherwise names each differing cell as (row, column) with the
// expected and the actual colour in hex.
::testing::AssertionResult sameKeyboard(const KeyboardCells& expected, const KeyboardCells& actual);

// The frame as six lines of 22 characters, one a cell, each the SYMBOL of its colour: a picture
// that a failing comparison shows at a glance.
std::string sketchOf(const KeyboardCells& cells, char (*symbol)(Colour));

// What EFFECT paints over a frame of untouched cells.
template <class Effect>
KeyboardCells paintedBy(const Effect& effect) {
    KeyboardCells cells = keyboardOf();
    effect.paint(cells.data());
    return cells;
}

}  // namespace kelvix::testing
