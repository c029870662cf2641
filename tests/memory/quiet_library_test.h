// Kelvix's own process-wide state, freshly loaded with the stand-in keeping only the last frames
// (it allocates nothing then), so that the counting allocator sees Kelvix's allocations alone.
#pragma once

#include <gtest/gtest.h>

#include "console_capture.h"
#include "counting_allocator.h"
#include "exports_under_test.h"
#include "library_state.h"

namespace kelvix::testing {

class QuietLibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads Kelvix again with the stand-in bound, keeping only the last frames, and initialises it when asked.
    void reload(bool initialise);

    // One frame of a game: every ADD export's typical call, once at its priority and once above.
    void addTypicalEffects();
    void displayAll();
    void endAll();

    // Whether Kelvix keeps the blocks of ended effects for the next ones of their kind rather than
    // giving them back: then a steady ADD allocates nothing and END releases nothing.
    bool recyclesEffects();
};

// The cells the stand-in was last handed for DEVICE (empty when none were).
std::vector<Colour> lastFrame(Device device);

// Every ADD export, for tables of cases.
std::vector<const ExportUnderTest*> addExports();

// Calls EXPORT with its typical arguments, the priority replaced by PRIORITY.
double callTypical(const ExportUnderTest& target, double priority);

// Whether the leak checker finds a block that nothing points to any more; false without one.
bool leaksFound();

}  // namespace kelvix::testing
