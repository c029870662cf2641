// A device frame for painting effects into directly, between guard cells. Every cell starts as a
// marker that no packed colour can equal, so a test sees what an effect wrote, what it left
// alone, and any write beside the frame.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "effects/colour.h"

namespace kelvix::testing {

// Not a Colour any effect makes: packed colours have a zero top byte.
inline constexpr Colour untouched = 0xEE000000;

// Compares ACTUAL with EXPECTED cell by cell; each difference names the cell as (row, column) of a
// grid COLUMNS wide and both colours in hex.
::testing::AssertionResult cellsMatch(const Colour* actual, const std::vector<Colour>& expected, std::size_t columns);

// BELOW with every cell of ABOVE that is not untouched painted over it: effects layered by priority.
std::vector<Colour> layered(std::vector<Colour> below, const std::vector<Colour>& above);

template <std::size_t CellCount>
class PaintedFrame {
public:
    PaintedFrame() { storage_.fill(untouched); }

    Colour* cells() noexcept { return storage_.data() + guard; }

    // The frame holds EXPECTED and the guard cells on both sides are untouched.
    ::testing::AssertionResult holds(const std::vector<Colour>& expected, std::size_t columns) const {
        for (std::size_t i = 0; i < guard; ++i)
            if (storage_[i] != untouched || storage_[guard + CellCount + i] != untouched)
                return ::testing::AssertionFailure() << "a write beside the frame";
        return cellsMatch(storage_.data() + guard, expected, columns);
    }

private:
    static constexpr std::size_t guard = 32;
    std::array<Colour, guard + CellCount + guard> storage_;
};

}  // namespace kelvix::testing
