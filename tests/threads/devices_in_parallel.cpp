// Four threads, one a device, all at once, each playing FRAMES game frames: two static colours
// (the one on top added first, so that the list must order them), a display, an end. Every frame
// that reaches the SDK must be the one that device's thread painted, and every identifier that
// comes back must be the one the SDK just made for that device.
//   devices_in_parallel KELVIX_LIBRARY FRAMES
// The frame-checking SDK sits beside this program, where Kelvix looks for the SDK first.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "frame_check_sdk.h"
#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

struct Outcome {
    std::uint32_t framesChecked = 0;
    std::string failure;  // empty while every frame was right
};

// The colour that DEVICE's thread puts on top in frame FRAME: different for every device and
// every frame below 2^20, so a frame that went to the wrong device or came late is caught.
struct Channels {
    std::uint32_t red, green, blue;
    std::uint32_t packed() const noexcept { return red | green << 8 | blue << 16; }
};
Channels topColour(std::size_t device, std::uint32_t frame) noexcept {
    return {frame & 0xFFu, frame >> 8 & 0xFFu, static_cast<std::uint32_t>(device) << 4 | (frame >> 16 & 0x0Fu)};
}

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

void playFrames(const DeviceExports& exports, std::size_t device, std::size_t cells, std::uint32_t frames,
                CheckedFrameShownProcedure frameShown, Outcome& outcome) {
    std::array<std::uint32_t, checkedFrameCells> shown{};
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const Channels top = topColour(device, frame);
        exports.addStatic(top.red, top.green, top.blue, 1);
        exports.addStatic(255.0 - top.red, 255.0 - top.green, 255.0 - top.blue, 0);
        exports.display();
        exports.end();

        const std::uint32_t count = frameShown(static_cast<std::uint32_t>(device), shown.data());
        if (count != frame + 1) {
            outcome.failure = "frame " + std::to_string(frame) + ": " + std::to_string(count) + " frames shown, not " +
                              std::to_string(frame + 1);
            return;
        }
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (shown[cell] != top.packed()) {
                outcome.failure = "frame " + std::to_string(frame) + ", cell " + std::to_string(cell) + ": " +
                                  hex(shown[cell]) + " instead of " + hex(top.packed());
                return;
            }
        }
        outcome.framesChecked = frame + 1;
    }
}

int run(const std::string& kelvixPath, std::uint32_t frames) {
    // Loaded first by full path, so that this is the very module Kelvix finds beside the program.
    const LoadedLibrary sdk(programFolder() + KELVIX_SDK_LIBRARY);
    const auto frameShown = sdk.find<CheckedFrameShownProcedure>("CheckedFrameShown");
    const auto misusedIds = sdk.find<CheckedMisusedIdsProcedure>("CheckedMisusedIds");
    const LoadedLibrary kelvix(kelvixPath);
    if (!sdk.loaded() || frameShown == nullptr || misusedIds == nullptr || !kelvix.loaded()) {
        std::printf("could not load the frame-checking SDK beside the program, or %s\n", kelvixPath.c_str());
        return 1;
    }
    const auto init = kelvix.find<NoArguments>("RAZER_INIT");
    const auto razerFree = kelvix.find<NoArguments>("RAZER_FREE");
    std::array<DeviceExports, checkedDevices> exports;
    for (std::size_t device = 0; device < checkedDevices; ++device) {
        exports[device] = deviceExports(kelvix, device);
        if (exports[device].addStatic == nullptr || exports[device].display == nullptr || exports[device].end == nullptr) {
            std::printf("%s lacks an export of the %s\n", kelvixPath.c_str(), exports[device].device);
            return 1;
        }
    }
    if (init == nullptr || razerFree == nullptr || init() != 0.0) {
        std::printf("RAZER_INIT failed\n");
        return 1;
    }

    constexpr std::array<std::size_t, checkedDevices> cells = {132, 63, 15, 5};
    std::array<Outcome, checkedDevices> outcomes;
    {
        std::array<std::jthread, checkedDevices> threads;
        for (std::size_t device = 0; device < checkedDevices; ++device)
            threads[device] = std::jthread(playFrames, std::cref(exports[device]), device, cells[device], frames,
                                           frameShown, std::ref(outcomes[device]));
    }
    razerFree();

    int status = 0;
    for (std::size_t device = 0; device < checkedDevices; ++device) {
        const Outcome& outcome = outcomes[device];
        std::printf("%s: %u of %u frames as its thread painted them%s%s\n", exports[device].device,
                    static_cast<unsigned>(outcome.framesChecked), static_cast<unsigned>(frames),
                    outcome.failure.empty() ? "" : "; ", outcome.failure.c_str());
        if (!outcome.failure.empty()) status = 1;
    }
    if (const std::uint32_t misused = misusedIds(); misused != 0) {
        std::printf("%u identifiers came back to the wrong device or damaged\n", static_cast<unsigned>(misused));
        status = 1;
    }
    return status;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: devices_in_parallel KELVIX_LIBRARY FRAMES\n");
        return 2;
    }
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (frames <= 0 || frames > 1 << 20) {
        std::printf("FRAMES must be 1 to %d\n", 1 << 20);
        return 2;
    }
    return kelvix::testing::run(argv[1], static_cast<std::uint32_t>(frames));
}
