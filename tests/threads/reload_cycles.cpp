// Loads and unloads Kelvix CYCLES times, as a game that frees it and loads it again does, each time
// playing frames with every kind of effect on every device, keeping blocks for later effects and
// leaving some listed when it goes, and measures what the cycles leave behind in the process: the
// bytes in use in its heaps, its TLS indices and its handles. A 32-bit process has about a
// thousand TLS indices and a few gigabytes, so a cycle may keep no index, no handle and at most
// 2 KiB. With --free-on-another-thread each cycle's FreeLibrary comes from a thread of its own, as
// a game's loader thread may free what its main thread loaded and used.
//   reload_cycles KELVIX_DLL CYCLES [--free-on-another-thread]
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "heap_bytes.h"
#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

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

// What the process holds that a cycle could keep: the bytes in use in its heaps, the TLS index and
// the handle value it would be given next (both the lowest free, so a slot kept shows as a rise).
struct ProcessState {
    std::uint64_t heapBytes = 0;
    DWORD nextTlsIndex = 0;
    std::uintptr_t nextHandle = 0;
};

ProcessState processState() {
    ProcessState state;
    state.heapBytes = heapBytesInUse();
    state.nextTlsIndex = TlsAlloc();
    TlsFree(state.nextTlsIndex);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    state.nextHandle = reinterpret_cast<std::uintptr_t>(event);
    CloseHandle(event);
    return state;
}

// A kept TLS index or handle shows as a rise of one a cycle; a few may come and go with the
// loader's and the console's own, never one a cycle.
constexpr std::int64_t slotsSlack = 8;
constexpr double bytesPerCycleLimit = 2048;

int run(const std::string& path, int cycles, bool freeOnAnotherThread) {
    // The first cycles settle what the process keeps for good once any DLL was loaded (the
    // loader's caches, the console's buffers): they are not what a cycle costs.
    constexpr int settling = 10;
    ProcessState settled;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        if (cycle == settling) settled = processState();
        auto library = std::make_unique<LoadedLibrary>(path);
        if (!library->loaded() || !playSession(*library)) {
            std::printf("%s: cycle %d failed\n", path.c_str(), cycle);
            return 1;
        }
        if (freeOnAnotherThread) std::thread([&library] { library.reset(); }).join();
    }
    const ProcessState last = processState();
    const int measured = cycles - settling;
    const double bytes = (static_cast<double>(last.heapBytes) - static_cast<double>(settled.heapBytes)) / measured;
    const auto tlsRise = static_cast<std::int64_t>(last.nextTlsIndex) - static_cast<std::int64_t>(settled.nextTlsIndex);
    // Handle values go up in fours.
    const auto handleRise = (static_cast<std::int64_t>(last.nextHandle) - static_cast<std::int64_t>(settled.nextHandle)) / 4;
    std::fflush(stdout);  // Kelvix's console lines before the results
    std::printf("over %d cycles: %.1f bytes a cycle left in the heaps, the next TLS index %lu to %lu, the next "
                "handle 0x%llx to 0x%llx\n",
                measured, bytes, static_cast<unsigned long>(settled.nextTlsIndex),
                static_cast<unsigned long>(last.nextTlsIndex), static_cast<unsigned long long>(settled.nextHandle),
                static_cast<unsigned long long>(last.nextHandle));
    int failures = 0;
    if (bytes > bytesPerCycleLimit) {
        std::printf("a cycle keeps %.1f bytes, more than %.0f\n", bytes, bytesPerCycleLimit);
        ++failures;
    }
    if (tlsRise > slotsSlack) {
        std::printf("the cycles kept %lld TLS indices\n", static_cast<long long>(tlsRise));
        ++failures;
    }
    if (handleRise > slotsSlack) {
        std::printf("the cycles kept %lld handles\n", static_cast<long long>(handleRise));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    const bool freeOnAnotherThread = argc == 4 && std::string(argv[3]) == "--free-on-another-thread";
    if (argc != 3 && !freeOnAnotherThread) {
        std::printf("usage: reload_cycles KELVIX_DLL CYCLES [--free-on-another-thread]\n");
        return 2;
    }
    const long cycles = std::strtol(argv[2], nullptr, 10);
    if (cycles < 20 || cycles > 100000) {
        std::printf("CYCLES must be 20 to 100000\n");
        return 2;
    }
    return kelvix::testing::run(argv[1], static_cast<int>(cycles), freeOnAnotherThread);
}
