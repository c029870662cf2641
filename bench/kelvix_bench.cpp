// The benchmark table: each cycle through Kelvix and through the ideal painter, each ADD export
// and each effect's paint alone, and how displaying and adding grow with the list. Ends with each
// cycle's fastest time through Kelvix and through the ideal, their ratio and their difference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "add_exports.h"
#include "allocation_count.h"
#include "cycles.h"
#include "effects/cell_colour_effects.h"
#include "effects/static_colour_effects.h"
#include "kelvix.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "keyboard/keyboard_key_effect.h"
#include "mouse/mouse_health_bar_effect.h"
#include "mousepad/mousepad_health_bar_effect.h"
#include "preparation.h"

namespace bench {
namespace {

using benchmark::State;

// Allocations per iteration, shown beside the time.
class AllocationCounter {
public:
    explicit AllocationCounter(State& state) : state_(state), start_(allocationCount()) {}
    ~AllocationCounter() {
        state_.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - start_),
                                                       benchmark::Counter::kAvgIterations);
    }

private:
    State& state_;
    std::size_t start_;
};

void registerCycles() {
    for (const Cycle& cycle : cycles()) {
        for (const auto& [painter, function] : {std::pair{"kelvix", cycle.kelvix}, std::pair{"ideal", cycle.ideal}}) {
            const std::string name = std::string("cycle/") + cycle.name + "/" + painter;
            benchmark::RegisterBenchmark(name.c_str(), [function = function](State& state) {
                AllocationCounter counter(state);
                std::size_t frame = 0;
                for (auto _ : state) function(gameFrame(frame++));
            })->ComputeStatistics("min", [](const std::vector<double>& times) {
                return *std::min_element(times.begin(), times.end());
            });
        }
    }
}

// Seconds that WORK takes, by the steady clock: for the benchmarks that must empty a list between
// iterations without that counting, which Google Benchmark's own pause costs more than an ADD.
template <class Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The ADD alone, a batch at a time, the list emptied after each batch off the clock so that it
// stays as short as a game's lists are. "ns/ADD" and "allocs" are per ADD.
constexpr int addBatch = 16;

void registerAddExports() {
    for (const AddExport& add : addExports()) {
        benchmark::RegisterBenchmark((std::string("add/") + add.name).c_str(), [&add](State& state) {
            std::size_t allocations = 0;
            double seconds = 0.0;
            for (auto _ : state) {
                const std::size_t before = allocationCount();
                const double batch = secondsOf([&] {
                    for (int i = 0; i < addBatch; ++i) add.add();
                });
                allocations += allocationCount() - before;
                seconds += batch;
                state.SetIterationTime(batch);
                add.end();
            }
            const auto perAdd = [&](double total) {
                return benchmark::Counter(total / addBatch, benchmark::Counter::kAvgIterations);
            };
            state.counters["ns/ADD"] = perAdd(seconds * 1e9);
            state.counters["allocs"] = perAdd(static_cast<double>(allocations));
        })->UseManualTime();
    }
}

// One effect's paint, called through Effect as the list calls it.
template <class EffectType, class... Arguments>
void registerPaint(const char* name, Arguments... arguments) {
    const std::shared_ptr<const kelvix::Effect> effect = std::make_shared<EffectType>(arguments...);
    benchmark::RegisterBenchmark((std::string("paint/") + name).c_str(), [effect](State& state) {
        AllocationCounter counter(state);
        std::array<kelvix::Colour, EffectType::device.cells()> frame{};
        // Read anew every time, so that the compiler cannot see which paint it calls.
        const kelvix::Effect* volatile painter = effect.get();
        for (auto _ : state) {
            painter->paint(frame.data());
            benchmark::ClobberMemory();
        }
    });
}

void registerPaints() {
    registerPaint<kelvix::KeyboardStaticColourEffect>("KeyboardStaticColourEffect", 0, 0x005A2814u);
    registerPaint<kelvix::MouseStaticColourEffect>("MouseStaticColourEffect", 0, 0x005A2814u);
    registerPaint<kelvix::MousepadStaticColourEffect>("MousepadStaticColourEffect", 0, 0x005A2814u);
    registerPaint<kelvix::HeadsetStaticColourEffect>("HeadsetStaticColourEffect", 0, 0x005A2814u);
    registerPaint<kelvix::KeyboardHealthBarEffect>("KeyboardHealthBarEffect", 1, 50.0, 100.0);
    registerPaint<kelvix::KeyboardExperienceBarEffect>("KeyboardExperienceBarEffect", 1, 50.0, 100.0);
    registerPaint<kelvix::KeyboardCooldownBarEffect>("KeyboardCooldownBarEffect", 2, 2, 3.0, 8.0);
    registerPaint<kelvix::KeyboardArrowUpEffect>("KeyboardArrowUpEffect", 3, kelvix::greyColour(128), 1);
    registerPaint<kelvix::KeyboardDeathAnimationEffect>("KeyboardDeathAnimationEffect", 4, 20);
    registerPaint<kelvix::MouseHealthBarEffect>("MouseHealthBarEffect", 1, 75.0, 100.0);
    registerPaint<kelvix::MousepadHealthBarEffect>("MousepadHealthBarEffect", 1, 75.0, 100.0);
    registerPaint<kelvix::KeyboardKeyEffect>("KeyboardKeyEffect", 1, kelvix::scanCodeCells(0x11), 0x00FF0000u);
    registerPaint<kelvix::KeyboardCellColourEffect>("KeyboardCellColourEffect", 1, std::uint8_t{109}, 0x0000FF00u);
}

// Display with N headset colours listed: the cheapest paint, so that the list's own cost shows.
void displayListed(State& state) {
    const auto listed = state.range(0);
    for (std::int64_t i = 0; i < listed; ++i) HEADSET_ADD_STATIC_EFFECT(20, 40, static_cast<double>(i % 256), 0);
    {
        AllocationCounter counter(state);
        for (auto _ : state) HEADSET_DISPLAY_EFFECT();
    }
    state.SetComplexityN(listed);
    HEADSET_CLEAR_ALL();
}
BENCHMARK(displayListed)->Name("display/headset")->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);

// Adding N effects of random priorities, then emptying the list off the clock.
void addRandomPriorities(State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<double> priorities = randomPriorities(count);
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            state.SetIterationTime(secondsOf([&] {
                for (double p : priorities) HEADSET_ADD_STATIC_EFFECT(20, 40, 90, p);
            }));
            HEADSET_CLEAR_ALL();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(addRandomPriorities)
    ->Name("add_random/headset")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->UseManualTime()
    ->Complexity(benchmark::oNLogN);

// The console table, then every cycle measured through Kelvix and through the ideal painter: the
// least time of its runs (with --benchmark_repetitions, the fastest repetition; wall-clock time
// only grows with noise), their ratio and what Kelvix takes above the ideal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool fastest = run.run_type == Run::RT_Iteration ||
                                 (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min");
            if (!fastest || run.error_occurred) continue;
            const auto [known, added] = nanoseconds_.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
            if (!added) known->second = std::min(known->second, run.GetAdjustedRealTime());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nNanoseconds per cycle, the fastest run of each\n");
        std::printf("%-10s %12s %12s %8s %10s\n", "cycle", "Kelvix ns", "ideal ns", "ratio", "above ns");
        for (const Cycle& cycle : cycles()) {
            const std::string prefix = std::string("cycle/") + cycle.name + "/";
            const auto kelvix = nanoseconds_.find(prefix + "kelvix");
            const auto ideal = nanoseconds_.find(prefix + "ideal");
            if (kelvix == nanoseconds_.end() || ideal == nanoseconds_.end()) continue;
            std::printf("%-10s %12.1f %12.1f %8.2f %+10.1f\n", cycle.name, kelvix->second, ideal->second,
                        kelvix->second / ideal->second, kelvix->second - ideal->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    bench::prepareMeasurement();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::registerCycles();
    bench::registerAddExports();
    bench::registerPaints();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
