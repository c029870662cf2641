// The keys of the keyboard as the devices' layout (the one the views draw) names them, by what a
// game passes for them: a virtual-key code as a US layout places it, a scan code. Written out here
// apart from Kelvix's own tables, so that the tests compare the two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device_layout.h"
#include "exports_under_test.h"

namespace kelvix::testing {

// The names of the keys virtual-key CODE lights on a US layout; none for a code with no key.
std::vector<std::string> layoutNamesOf(std::int32_t code);

// The name of the key of scan code CODE (the window-message form), as a US board prints it; empty
// for none. 0x2B is the backslash above Enter here; the ISO board's key beside Enter, which the
// layout does not draw, is its other place.
std::string scanCodeNameOf(std::int32_t code);

std::size_t frameIndexOf(const layout::CellPlace& place);

// The keyboard cells of the layout's keys named NAMES.
CellSet layoutCellsNamed(const std::vector<std::string>& names);

// Where the codes light, for a failure message: "(2, 3) (4, 1)".
std::string cellsText(const CellSet& cells);

}  // namespace kelvix::testing
