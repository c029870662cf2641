// A long run of a game's ordinary frames: several effects on every device, display, end. Memory
// must not grow: the live allocations after each frame are those after the first, and the leak
// checker finds nothing at the end. KELVIX_SOAK_FRAMES sets the number of frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "quiet_library_test.h"
#include "sdk/recorder.h"

namespace kelvix::testing {
namespace {

constexpr long defaultFrames = 1'000'000;
constexpr long framesBetweenLooks = 1000;

long framesToRun() {
    const char* text = std::getenv("KELVIX_SOAK_FRAMES");
    return text == nullptr ? defaultFrames : std::strtol(text, nullptr, 10);
}

using SoakTest = QuietLibraryTest;

TEST_F(SoakTest, OrdinaryFramesDoNotGrowMemory) {
    const long frames = framesToRun();
    ASSERT_GT(frames, 0);
    const auto frame = [&] {
        addTypicalEffects();
        displayAll();
        endAll();
    };
    frame();  // the lists take the capacity a frame needs
    std::vector<std::vector<Colour>> shown;
    for (Device device : devices) {
        shown.push_back(lastFrame(device));
        ASSERT_EQ(shown.back().size(), descriptionOf(device).cells()) << "the " << descriptionOf(device).name << " was shown no frame";
    }
    const std::int64_t live = allocationCounts().live();
    const std::size_t effectsBefore = standin::effectsShown();

    for (long done = 1; done < frames; ++done) {
        frame();
        if (done % framesBetweenLooks == 0 || done == frames - 1) {
            const std::int64_t now = allocationCounts().live();
            ASSERT_EQ(now, live) << "live allocations went from " << live << " to " << now << " by frame " << done + 1;
        }
    }
    EXPECT_EQ(standin::effectsShown() - effectsBefore, static_cast<std::size_t>(frames - 1) * devices.size());
    for (Device device : devices)
        EXPECT_EQ(lastFrame(device), shown[static_cast<std::size_t>(device)])
            << "the " << descriptionOf(device).name << " shows another frame than the first";
    EXPECT_FALSE(leaksFound());
}

}  // namespace
}  // namespace kelvix::testing
