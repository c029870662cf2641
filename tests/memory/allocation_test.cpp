#include <gtest/gtest.h>

#include <memory>

#include "fake_library.h"
#include "kelvix.h"
#include "quiet_library_test.h"
#include "sdk/recorder.h"

namespace kelvix::testing {
namespace {

using AllocationTest = QuietLibraryTest;

std::string countsText(const AllocationCounts& counts) {
    return std::to_string(counts.allocations) + " allocated, " + std::to_string(counts.releases) + " released, " +
           std::to_string(counts.refused) + " refused";
}

const ExportUnderTest& exportOf(ExportKind kind, Device device) {
    for (const ExportUnderTest& candidate : exportsUnderTest())
        if (candidate.kind == kind && candidate.device == device) return candidate;
    throw std::logic_error("no such export");
}

TEST_F(AllocationTest, DisplayAllocatesNothingWhateverTheSdkAnswers) {
    struct Case {
        const char* what;
        bool initialised;
        std::int32_t create;
    };
    const Case cases[] = {{"before RAZER_INIT", false, 0}, {"initialised", true, 0}, {"create failing", true, 1168}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload(c.initialised);
        standin::answers().create = c.create;
        addTypicalEffects();
        for (Device device : devices) {
            const ExportUnderTest& display = exportOf(ExportKind::display, device);
            const AllocationWatch watch;
            display.call({});
            EXPECT_EQ(watch.counts().allocations + watch.counts().refused, 0)
                << display.name << ": " << countsText(watch.counts());
        }
        if (HasFailure()) continue;
        // Out of memory changes nothing for a display: it needs none.
        const std::size_t shown = standin::effectsShown();
        {
            const OutOfMemory outOfMemory(1);
            displayAll();
        }
        EXPECT_EQ(standin::effectsShown() - shown, c.initialised && c.create == 0 ? devices.size() : 0u);
    }
}

TEST_F(AllocationTest, EveryPaintAllocatesNothing) {
    addTypicalEffects();
    for (Device device : devices) {
        for (const Effect* effect : listedEffects(device)) {
            const auto frame = std::make_unique<Colour[]>(descriptionOf(device).cells());
            const AllocationWatch watch;
            effect->paint(frame.get());
            EXPECT_EQ(watch.counts().allocations + watch.counts().refused, 0)
                << typeid(*effect).name() << " on the " << descriptionOf(device).name;
        }
    }
}

// Once the lists have the capacity a frame needs, each ADD makes its effect's block (or takes a
// kept one) and the END of the frame gives back all that its ADDs made.
TEST_F(AllocationTest, SteadyFrameAllocatesOneBlockPerAddAndEndReleasesThemAll) {
    const bool recycles = recyclesEffects();
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        addTypicalEffects();
        displayAll();
        endAll();
    }
    for (const ExportKind ending : {ExportKind::end, ExportKind::clear}) {
        SCOPED_TRACE(ending == ExportKind::end ? "EFFECT_END" : "CLEAR_ALL");
        const AllocationCounts before = allocationCounts();
        std::int64_t made = 0;
        for (const ExportUnderTest* add : addExports()) {
            const AllocationWatch watch;
            callTypical(*add, add->typical[add->arity - 1]);
            const AllocationCounts counts = watch.counts();
            EXPECT_EQ(counts.allocations, recycles ? 0 : 1) << add->name << ": " << countsText(counts);
            EXPECT_EQ(counts.releases, 0) << add->name << ": " << countsText(counts);
            made += counts.allocations;
        }
        const AllocationWatch displayWatch;
        displayAll();
        EXPECT_EQ(displayWatch.counts().allocations, 0) << countsText(displayWatch.counts());
        const AllocationWatch endWatch;
        for (Device device : devices) exportOf(ending, device).call({});
        EXPECT_EQ(endWatch.counts().allocations, 0) << countsText(endWatch.counts());
        EXPECT_EQ(endWatch.counts().releases, made) << countsText(endWatch.counts());
        EXPECT_EQ((allocationCounts() - before).live(), 0) << "left live after the frame";
    }
}

// A game that frees Kelvix gets back every block Kelvix allocated: the chunks of slots each list
// grew and kept for later frames, with the effects still listed in them, and the grown order arrays.
TEST_F(AllocationTest, UnloadingGivesBackEverythingKelvixAllocated) {
    static_cast<void>(exportsUnderTest());  // the harness's table, made once on first use, stays
    const AllocationCounts beforePlaying = allocationCounts();
    for (int frame = 0; frame < 20; ++frame) addTypicalEffects();  // more of each kind than a device keeps
    displayAll();
    endAll();
    addTypicalEffects();  // still listed as the game frees Kelvix
    ASSERT_GT((allocationCounts() - beforePlaying).live(), 0);

    const AllocationWatch unloading;
    std::destroy_at(&library);
    const AllocationCounts counts = allocationCounts() - beforePlaying;
    EXPECT_EQ(counts.live(), 0) << "left allocated after unloading: " << countsText(counts);
    EXPECT_EQ(unloading.counts().allocations, 0) << countsText(unloading.counts());
    const ConsoleCapture loadLines;
    std::construct_at(&library, FakeLibrary::loader());  // loaded again, for the next test
}

// When memory runs out for the effect or for the list's growth, the ADD returns 0.0, drops the
// effect, keeps none of the blocks it took live (but one kept for the next effect of its kind),
// and leaves the list as it was.
TEST_F(AllocationTest, AddUnderOutOfMemoryReturnsZeroAndLeavesTheListAsItWas) {
    const bool recycles = recyclesEffects();
    // A list grows at some of these sizes, whatever its policy (an empty list always must): every
    // request such an ADD makes is refused in turn, the list's growth among them.
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 5, 8, 13, 16, 17, 31, 32, 33};
    const double priorities[] = {-1e10, 0.5, 1e9};                // sorts first, in the middle, last
    int refusedCases = 0;
    for (const ExportUnderTest* add : addExports()) {
        for (std::size_t size : sizes) {
            for (double priority : priorities) {
                const auto fill = [&] {
                    reload(true);
                    for (std::size_t i = 0; i < size; ++i) callTypical(*add, static_cast<double>(i % 3));
                };
                // Each request the ADD makes is refused in turn, until one ADD needs no more.
                for (std::int64_t firstFailing = 1;; ++firstFailing) {
                    SCOPED_TRACE(std::string(add->name) + " onto " + std::to_string(size) + " effects, priority " +
                                 std::to_string(priority) + ", requests failing from number " +
                                 std::to_string(firstFailing));
                    fill();
                    const std::vector<const Effect*> listed = listedEffects(add->device);
                    double result = -1.0;
                    bool threw = false;
                    const AllocationWatch watch;
                    {
                        const OutOfMemory outOfMemory(firstFailing);
                        try {
                            result = callTypical(*add, priority);
                        } catch (...) {
                            threw = true;
                        }
                    }
                    const AllocationCounts counts = watch.counts();
                    EXPECT_FALSE(threw);
                    EXPECT_EQ(result, 0.0);
                    if (counts.refused == 0) {
                        EXPECT_EQ(listedEffects(add->device).size(), size + 1) << "an ADD with memory dropped its effect";
                        break;
                    }
                    EXPECT_EQ(listedEffects(add->device), listed) << "the list changed";
                    EXPECT_LE(counts.live(), recycles ? 1 : 0) << countsText(counts);
                    ++refusedCases;
                    ASSERT_LT(firstFailing, 8) << "the ADD keeps asking for memory";
                }
            }
        }
    }
    EXPECT_GT(refusedCases, 0) << "no ADD asked for memory";
    EXPECT_FALSE(leaksFound());
}

// No exception leaves any export, in any state of the SDK, when no allocation succeeds at all.
TEST_F(AllocationTest, NoExportThrowsWhenNoMemoryIsLeft) {
    for (const bool initialise : {false, true}) {
        SCOPED_TRACE(initialise ? "initialised" : "bound");
        reload(initialise);
        std::vector<double> results(exportsUnderTest().size(), -1.0);
        std::vector<char> threw(exportsUnderTest().size(), 0);
        {
            const OutOfMemory outOfMemory(1);
            for (std::size_t i = 0; i < exportsUnderTest().size(); ++i) {
                const ExportUnderTest& target = exportsUnderTest()[i];
                try {
                    results[i] = target.call(target.typical);
                } catch (...) {
                    threw[i] = 1;
                }
            }
        }
        for (std::size_t i = 0; i < exportsUnderTest().size(); ++i) {
            const ExportUnderTest& target = exportsUnderTest()[i];
            EXPECT_FALSE(threw[i]) << target.name;
            if (target.kind == ExportKind::version) {
                EXPECT_EQ(results[i], libraryVersion) << target.name;
            } else if (target.kind != ExportKind::init && target.kind != ExportKind::free &&
                       target.kind != ExportKind::deviceResult && target.kind != ExportKind::status) {
                EXPECT_EQ(results[i], 0.0) << target.name;
            }
        }
        // A list's own first slots need no memory: each ADD, the last calls here, made its effect.
        for (Device device : devices) {
            std::size_t adds = 0;
            for (const ExportUnderTest* add : addExports()) adds += add->device == device ? 1 : 0;
            EXPECT_EQ(listedEffects(device).size(), adds) << descriptionOf(device).name;
        }
    }
}

}  // namespace
}  // namespace kelvix::testing
