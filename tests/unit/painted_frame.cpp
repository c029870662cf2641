/*
 * Compares a frame with its expected cells, reporting each difference, and computes what stacked
 * effects should leave.
 */
#include "painted_frame.h"

#include "standin_sdk.h"

namespace kelvix::testing {

::testing::AssertionResult cellsMatch(const Colour* actual, const std::vector<Colour>& expected, std::size_t columns) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool differs = false;
    // The length comes from EXPECTED alone, so ACTUAL must hold at least that many cells.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        if (!differs) result = ::testing::AssertionFailure();
        differs = true;
        result << "\n  cell (" << i / columns << ", " << i % columns << "): expected " << hexColour(expected[i])
               << ", actual " << hexColour(actual[i]);
    }
    return result;
}

std::vector<Colour> layered(std::vector<Colour> below, const std::vector<Colour>& above) {
    // An untouched cell lets the one below through; black, being 0, covers it.
    for (std::size_t i = 0; i < below.size() && i < above.size(); ++i)
        if (above[i] != untouched) below[i] = above[i];
    return below;
}

}  // namespace kelvix::testing
