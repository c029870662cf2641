// The measured loops for callgrind. Run under `valgrind --tool=callgrind --collect-atstart=no`:
// collection is switched on around the measured work only, and each loop's counts are dumped
// under its name and repetitions ("cycle keyboard kelvix 1600"), which count_instructions.py
// reads. Outside valgrind the requests do nothing, so the program also runs as a quick check.
#include <valgrind/callgrind.h>

#include <string>
#include <vector>

#include "add_exports.h"
#include "cycles.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "floating_point_settings.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"
#include "preparation.h"

namespace bench {
namespace {

// Each loop runs this many times before it is counted, so that the allocator and the lists are
// in their steady state, as they are a few frames into a game.
constexpr std::size_t warmUp = 2 * gameFrameCount;

void dump(const std::string& name, std::size_t repetitions) {
    const std::string label = name + " " + std::to_string(repetitions);
    CALLGRIND_DUMP_STATS_AT(label.c_str());
}

// Counts REPETITIONS calls of WORK, collecting around the whole loop.
template <class Work>
void countLoop(const std::string& name, std::size_t repetitions, Work work) {
    for (std::size_t i = 0; i < warmUp; ++i) work(i);
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (std::size_t i = 0; i < repetitions; ++i) work(i);
    CALLGRIND_TOGGLE_COLLECT;
    dump(name, repetitions);
}

// Counts REPETITIONS calls of WORK, collecting around WORK alone: TIDY runs after each, uncounted.
template <class Work, class Tidy>
void countEach(const std::string& name, std::size_t repetitions, Work work, Tidy tidy) {
    for (std::size_t i = 0; i < warmUp; ++i) work(), tidy();
    CALLGRIND_ZERO_STATS;
    for (std::size_t i = 0; i < repetitions; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        work();
        CALLGRIND_TOGGLE_COLLECT;
        tidy();
    }
    dump(name, repetitions);
}

void countCycles(std::size_t repetitions) {
    for (const Cycle& cycle : cycles()) {
        countLoop(std::string("cycle ") + cycle.name + " kelvix", repetitions, [&](std::size_t i) { cycle.kelvix(gameFrame(i)); });
        countLoop(std::string("cycle ") + cycle.name + " ideal", repetitions, [&](std::size_t i) { cycle.ideal(gameFrame(i)); });
    }
}

void countAddExports(std::size_t repetitions) {
    // What switching collection on and off costs by itself, for the reader to take away.
    countEach("baseline toggles", repetitions, [] {}, [] {});
    for (const AddExport& add : addExports()) countEach(std::string("add ") + add.name, repetitions, add.add, add.end);
}

// The guard every export makes, alone: in the settings Kelvix computes in, as most games have them,
// and in a debug build's, which it changes for the call and puts back.
void countGuard(std::size_t repetitions) {
    const auto guard = [] { const kelvix::platform::FloatingPointGuard guarded; };
    countEach("guard usual", repetitions, guard, [] {});
    test::applySettings(test::debugBuildSettings);
    countEach("guard debug", repetitions, guard, [] {});
    test::applySettings(test::defaultSettings);
}

// The lock each device's export holds, alone (a display's turn at the SDK is the same again), and
// the whole scope of a device's export and of RAZER_INIT or RAZER_FREE: the guard and the locks.
void countLocks(std::size_t repetitions) {
    countEach(
        "lock device", repetitions,
        [] { const kelvix::platform::LockHold hold(kelvix::exportLocks.devices[0], kelvix::lockWaitMilliseconds); },
        [] {});
    countEach("scope device", repetitions, [] { const kelvix::DeviceExportScope scope(kelvix::library.keyboard); }, [] {});
    countEach("scope library", repetitions, [] { const kelvix::LibraryExportScope scope; }, [] {});
}

void countDisplays(std::size_t repetitions) {
    for (int listed : {1, 10, 100, 1000}) {
        for (int i = 0; i < listed; ++i) HEADSET_ADD_STATIC_EFFECT(20, 40, i % 256, 0);
        countLoop("display " + std::to_string(listed), repetitions, [](std::size_t) { HEADSET_DISPLAY_EFFECT(); });
        HEADSET_CLEAR_ALL();
    }
}

void countRandomAdds(std::size_t repetitions) {
    for (std::size_t count : {10, 100, 1000}) {
        const std::vector<double> priorities = randomPriorities(count);
        countEach(
            "add_random " + std::to_string(count), repetitions,
            [&] {
                for (double p : priorities) HEADSET_ADD_STATIC_EFFECT(20, 40, 90, p);
            },
            [] { HEADSET_CLEAR_ALL(); });
    }
}

}  // namespace
}  // namespace bench

// With --quick every loop runs once: the check that the program still builds and runs.
int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const auto times = [quick](std::size_t usual) -> std::size_t { return quick ? 1 : usual; };
    bench::prepareMeasurement();
    bench::countCycles(times(100 * bench::gameFrameCount));
    bench::countAddExports(times(1000));
    bench::countGuard(times(1000));
    bench::countLocks(times(1000));
    bench::countDisplays(times(100));
    bench::countRandomAdds(times(10));
    return 0;
}
