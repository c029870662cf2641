// Loads and unloads a library CYCLES times, as a game that frees Kelvix and loads it again does,
// and measures what each cycle leaves behind in the process's heaps. Measured twice: for a DLL of
// the same build and runtime with none of Kelvix in it (runtime_only.dll), and for Kelvix playing
// frames with every kind of effect on every device, keeping blocks for later effects and leaving
// some listed when it goes. Kelvix may leave no more than the runtime alone leaves.
//   reload_cycles KELVIX_DLL RUNTIME_ONLY_DLL CYCLES
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

// The bytes in use in every heap of the process: the same count for the same allocations, unlike
// the committed pages, which the heaps take and give back in large steps of their own choosing.
std::uint64_t heapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::uint64_t total = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
        HeapUnlock(heap);
    }
    return total;
}

using Add2 = double(KELVIX_CALL*)(double, double);
using Add3 = double(KELVIX_CALL*)(double, double, double);
using Add4 = double(KELVIX_CALL*)(double, double, double, double);

// Every ADD export with arguments that paint something; priority is the last argument.
struct AddCall {
    const char* name;
    std::size_t arity;
    std::array<double, 3> arguments;  // all but the priority
};
constexpr std::array<AddCall, 11> addCalls = {{
    {"KEYBOARD_ADD_STATIC_EFFECT", 4, {10, 20, 30}},
    {"KEYBOARD_ADD_HEALTHBAR_EFFECT", 3, {50, 100}},
    {"KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT", 3, {30, 100}},
    {"KEYBOARD_ADD_COOLDOWN_EFFECT", 4, {2, 5, -3}},
    {"KEYBOARD_ADD_ARROW_UP_EFFECT", 3, {128, 2}},
    {"KEYBOARD_ADD_DEATH_ANIMATION_EFFECT", 2, {15}},
    {"MOUSE_ADD_STATIC_EFFECT", 4, {0, 80, 0}},
    {"MOUSE_ADD_HEALTHBAR_EFFECT", 3, {20, 100}},
    {"MOUSEPAD_ADD_STATIC_EFFECT", 4, {0, 0, 90}},
    {"MOUSEPAD_ADD_HEALTHBAR_EFFECT", 3, {70, 100}},
    {"HEADSET_ADD_STATIC_EFFECT", 4, {40, 40, 40}},
}};

bool call(const LoadedLibrary& kelvix, const AddCall& add, double priority) {
    const auto& a = add.arguments;
    if (add.arity == 2) {
        const auto add2 = kelvix.find<Add2>(add.name);
        if (add2 != nullptr) add2(a[0], priority);
        return add2 != nullptr;
    }
    if (add.arity == 3) {
        const auto add3 = kelvix.find<Add3>(add.name);
        if (add3 != nullptr) add3(a[0], a[1], priority);
        return add3 != nullptr;
    }
    const auto add4 = kelvix.find<Add4>(add.name);
    if (add4 != nullptr) add4(a[0], a[1], a[2], priority);
    return add4 != nullptr;
}

// COUNT effects of every kind, then every device displays, and ends its list when asked.
bool playFrame(const LoadedLibrary& kelvix, int count, bool end) {
    for (const AddCall& add : addCalls)
        for (int i = 0; i < count; ++i)
            if (!call(kelvix, add, i % 7)) return false;
    for (std::size_t device = 0; device < deviceNames.size(); ++device) {
        const DeviceExports exports = deviceExports(kelvix, device);
        if (exports.display == nullptr || exports.end == nullptr) return false;
        exports.display();
        if (end) exports.end();
    }
    return true;
}

// One game session: more effects of every kind than a device keeps blocks for, displayed and
// ended, then a few listed still when the game frees Kelvix.
bool playSession(const LoadedLibrary& kelvix) {
    const auto init = kelvix.find<NoArguments>("RAZER_INIT");
    const auto razerFree = kelvix.find<NoArguments>("RAZER_FREE");
    if (init == nullptr || razerFree == nullptr || init() != 0.0) return false;
    const bool played = playFrame(kelvix, 40, true) && playFrame(kelvix, 3, false);
    razerFree();
    return played;
}

using RuntimeTouch = double(KELVIX_CALL*)(double fail);

bool touchRuntime(const LoadedLibrary& runtimeOnly) {
    const auto touch = runtimeOnly.find<RuntimeTouch>("RUNTIME_TOUCH");
    return touch != nullptr && touch(0.0) == 1.0;
}

// What the cycles left in the heaps: the median cycle's bytes, and the mean over all of them.
struct Growth {
    std::int64_t median = 0;
    double mean = 0;
};

// Loads PATH, runs SESSION with it and unloads it, CYCLES times, and measures each cycle after the
// first few. The median is the cost of a cycle: a leak adds to every one, while the heaps' own
// bookkeeping grows once in a while by a page and would blur a sum.
template <class Session>
bool measure(const std::string& path, int cycles, Session session, Growth& growth) {
    // The first cycles settle what the process keeps for good once any DLL was loaded (the
    // loader's caches, the console's buffers): they are not what a cycle costs.
    constexpr int settling = 10;
    std::vector<std::int64_t> left;
    std::uint64_t before = heapBytesInUse();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        {
            const LoadedLibrary library(path);
            if (!library.loaded() || !session(library)) {
                std::printf("%s: cycle %d failed\n", path.c_str(), cycle);
                return false;
            }
        }
        const std::uint64_t after = heapBytesInUse();
        if (cycle >= settling) left.push_back(static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before));
        before = after;
    }
    double sum = 0;
    for (std::int64_t bytes : left) sum += static_cast<double>(bytes);
    growth.mean = sum / static_cast<double>(left.size());
    const auto middle = left.begin() + static_cast<std::ptrdiff_t>(left.size() / 2);
    std::nth_element(left.begin(), middle, left.end());
    growth.median = *middle;
    return true;
}

int run(const std::string& kelvixPath, const std::string& runtimeOnlyPath, int cycles) {
    Growth runtime;
    Growth kelvix;
    if (!measure(runtimeOnlyPath, cycles, touchRuntime, runtime)) return 1;
    if (!measure(kelvixPath, cycles, playSession, kelvix)) return 1;
    std::fflush(stdout);  // Kelvix's console lines before the results
    std::printf("left in the heaps by a cycle (median, mean of %d): the runtime alone %lld, %.1f bytes; "
                "Kelvix %lld, %.1f bytes\n",
                cycles, static_cast<long long>(runtime.median), runtime.mean, static_cast<long long>(kelvix.median),
                kelvix.mean);
    if (kelvix.median > runtime.median) {
        std::printf("Kelvix leaves %lld bytes a cycle that the runtime alone does not\n",
                    static_cast<long long>(kelvix.median - runtime.median));
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: reload_cycles KELVIX_DLL RUNTIME_ONLY_DLL CYCLES\n");
        return 2;
    }
    const long cycles = std::strtol(argv[3], nullptr, 10);
    if (cycles < 20 || cycles > 100000) {
        std::printf("CYCLES must be 20 to 100000\n");
        return 2;
    }
    return kelvix::testing::run(argv[1], argv[2], static_cast<int>(cycles));
}
