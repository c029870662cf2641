// A device's grid of colours: black at load and never cleared, so a cell that no effect paints
// keeps what the last display left.
#pragma once

#include <array>
#include <cstddef>

#include "effects/colour.h"

namespace kelvix {

template <std::size_t CellCount>
using DeviceFrame = std::array<Colour, CellCount>;

}  // namespace kelvix
