// Text as the tests read it back: a line at a time, the way both builds write it.
#pragma once

#include <string>
#include <vector>

namespace kelvix::testing {

// Splits TEXT into lines, without the "\r" a Windows program writes before each "\n".
std::vector<std::string> linesOf(const std::string& text);

}  // namespace kelvix::testing
