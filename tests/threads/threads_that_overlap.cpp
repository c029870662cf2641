// A game that breaks the threads rule every way at once: two threads on the keyboard, two on the
// mouse, each playing ROUNDS frames, and a fifth thread calling RAZER_INIT and RAZER_FREE over and
// over. Kelvix keeps apart what must not overlap, so nothing may crash or be damaged: every display
// sends one frame, each frame the SDK is shown is one whole colour (every effect is a static colour),
// every identifier comes back to the device it was made for, and on Windows every heap of the
// process is whole after the threads and after FreeLibrary. Natively it runs under ThreadSanitizer.
// With "sessions", the fifth thread also switches the delivery between the display's own call and
// the sending thread at every round, and asks for the status between: the frames the SDK is shown
// are whole and the identifiers right, though a display may then send none (its frame replaced by a
// newer one, or made while no session was under way).
//   threads_that_overlap KELVIX_LIBRARY ROUNDS [sessions]
// The frame-checking SDK sits beside this program, where Kelvix looks for the SDK first.
#if defined(_WIN32)
#include <windows.h>
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frame_check_sdk.h"
#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

constexpr std::size_t threadsPerDevice = 2;
constexpr std::array<std::size_t, 2> devicesPlayed = {0, 1};  // the keyboard and the mouse

// False when a heap of the process reports damage; always true where there is no heap to ask.
bool heapsWhole() {
#if defined(_WIN32)
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (HANDLE heap : heaps)
        if (!HeapValidate(heap, 0, nullptr)) return false;
#endif
    return true;
}

// One thread's frames: its colour on top, another below, now and then a crowd of effects below
// both, added in descending priority so that each goes in at the front of the list and the list
// grows past its own slots; then the display and an end or a clear.
void playFrames(const DeviceExports& exports, NoArguments clearAll, std::size_t thread, std::uint32_t rounds) {
    for (std::uint32_t round = 0; round < rounds; ++round) {
        const double shade = static_cast<double>((round + thread * 128) % 256);
        exports.addStatic(shade, 255.0 - shade, static_cast<double>(thread), 1);
        exports.addStatic(0, 0, 0, 0);
        if (round % 8 == thread)
            for (int effect = 0; effect < 40; ++effect) exports.addStatic(9, 9, 9, -effect);
        exports.display();
        if (round % 3 == 0) {
            clearAll();
        } else {
            exports.end();
        }
    }
}

int run(const std::string& kelvixPath, std::uint32_t rounds, bool sessions) {
    std::optional<LoadedLibrary> kelvix;
    // Loaded first by full path, so that this is the very module Kelvix finds beside the program.
    const LoadedLibrary sdk(programFolder() + KELVIX_SDK_LIBRARY);
    const auto frameShown = sdk.find<CheckedFrameShownProcedure>("CheckedFrameShown");
    const auto misusedIds = sdk.find<CheckedMisusedIdsProcedure>("CheckedMisusedIds");
    const auto mixedFrames = sdk.find<CheckedMixedFramesProcedure>("CheckedMixedFrames");
    kelvix.emplace(kelvixPath);
    if (!sdk.loaded() || frameShown == nullptr || misusedIds == nullptr || mixedFrames == nullptr ||
        !kelvix->loaded()) {
        std::printf("could not load the frame-checking SDK beside the program, or %s\n", kelvixPath.c_str());
        return 1;
    }
    const auto init = kelvix->find<NoArguments>("RAZER_INIT");
    const auto razerFree = kelvix->find<NoArguments>("RAZER_FREE");
    std::array<DeviceExports, checkedDevices> exports;
    std::array<NoArguments, checkedDevices> clearAll{};
    for (const std::size_t device : devicesPlayed) {
        exports[device] = deviceExports(*kelvix, device);
        clearAll[device] = kelvix->find<NoArguments>((std::string(deviceNames[device]) + "_CLEAR_ALL").c_str());
        if (exports[device].addStatic == nullptr || exports[device].display == nullptr ||
            exports[device].end == nullptr || clearAll[device] == nullptr) {
            std::printf("%s lacks an export of the %s\n", kelvixPath.c_str(), exports[device].device);
            return 1;
        }
    }
    const auto setDelivery = kelvix->find<double(KELVIX_CALL*)(double)>("KELVIX_SET_DELIVERY");
    const auto kelvixStatus = kelvix->find<NoArguments>("KELVIX_STATUS");
    if (init == nullptr || razerFree == nullptr || setDelivery == nullptr || kelvixStatus == nullptr || init() != 0.0) {
        std::printf("RAZER_INIT failed\n");
        return 1;
    }

    {
        std::vector<std::jthread> threads;
        for (const std::size_t device : devicesPlayed)
            for (std::size_t thread = 0; thread < threadsPerDevice; ++thread)
                threads.emplace_back(playFrames, std::cref(exports[device]), clearAll[device], thread, rounds);
        threads.emplace_back([&] {
            for (std::uint32_t round = 0; round < rounds; ++round) {
                if (sessions) setDelivery(round % 2 == 0 ? 1.0 : 0.0);
                init();
                if (sessions) kelvixStatus();
                razerFree();
            }
        });
    }
    if (sessions) setDelivery(0.0);
    razerFree();

    int status = 0;
    const auto fail = [&status](const std::string& what) {
        std::printf("%s\n", what.c_str());
        status = 1;
    };
    std::array<std::uint32_t, checkedFrameCells> cells{};
    for (const std::size_t device : devicesPlayed) {
        const std::uint32_t shown = frameShown(static_cast<std::uint32_t>(device), cells.data());
        const std::uint32_t displays = static_cast<std::uint32_t>(threadsPerDevice) * rounds;
        std::printf("%s: %u frames shown for %u displays from %zu threads\n", exports[device].device,
                    static_cast<unsigned>(shown), static_cast<unsigned>(displays), threadsPerDevice);
        if (sessions ? shown > displays : shown != displays)
            fail(std::string(exports[device].device) + ": a display sent no frame, or two");
    }
    if (const std::uint32_t mixed = mixedFrames(); mixed != 0)
        fail(std::to_string(mixed) + " frames were shown with cells of two colours: torn between two threads");
    if (const std::uint32_t misused = misusedIds(); misused != 0)
        fail(std::to_string(misused) + " identifiers came back to the wrong device or damaged");
    if (!heapsWhole()) fail("a heap is damaged after the threads");
    kelvix.reset();
    if (!heapsWhole()) fail("a heap is damaged after Kelvix was unloaded");
    if (status == 0) std::printf("threads that overlap: no damage, every heap whole\n");
    return status;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    const bool sessions = argc == 4 && std::string(argv[3]) == "sessions";
    if (argc != 3 && !sessions) {
        std::printf("usage: threads_that_overlap KELVIX_LIBRARY ROUNDS [sessions]\n");
        return 2;
    }
    const long rounds = std::strtol(argv[2], nullptr, 10);
    if (rounds <= 0 || rounds > 1 << 20) {
        std::printf("ROUNDS must be 1 to %d\n", 1 << 20);
        return 2;
    }
    return kelvix::testing::run(argv[1], static_cast<std::uint32_t>(rounds), sessions);
}
