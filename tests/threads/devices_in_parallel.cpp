// Four threads, one a device, all at once, each playing FRAMES game frames: two static colours
// (the one on top added first, so that the list must order them), a display, an end. Every frame
// that reaches the SDK must be the one that device's thread painted, and every identifier that
// comes back must be the one the SDK just made for that device.
// With "background", the frames go to Kelvix's sending thread (KELVIX_SET_DELIVERY(1)): each
// device's shown frames must then be frames its thread painted, never older than one shown before,
// and the last one painted once RAZER_FREE has returned.
//   devices_in_parallel KELVIX_LIBRARY FRAMES [background]
// The frame-checking SDK sits beside this program, where Kelvix looks for the SDK first.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

// The frame whose top colour COLOUR is, for DEVICE; none when it is no frame of DEVICE's.
std::optional<std::uint32_t> frameOf(std::size_t device, std::uint32_t colour) noexcept {
    const std::uint32_t blue = colour >> 16 & 0xFFu;
    if (blue >> 4 != device) return std::nullopt;
    return (colour & 0xFFu) | (colour >> 8 & 0xFFu) << 8 | (blue & 0x0Fu) << 16;
}

// In the background: whatever reached the SDK is a whole frame this thread painted, no older than
// the one seen before and no newer than the one just displayed.
bool checkShownInBackground(std::size_t device, std::size_t cells, std::uint32_t frame,
                            const std::array<std::uint32_t, checkedFrameCells>& shown, std::uint32_t count,
                            std::optional<std::uint32_t>& lastSeen, Outcome& outcome) {
    if (count == 0) return true;
    const std::optional<std::uint32_t> seen = frameOf(device, shown[0]);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        if (!seen || shown[cell] != topColour(device, *seen).packed()) {
            outcome.failure = "frame " + std::to_string(frame) + ", cell " + std::to_string(cell) + ": " + hex(shown[cell]) +
                              ", which is no whole frame of this device's";
            return false;
        }
    }
    if (*seen > frame || (lastSeen && *seen < *lastSeen)) {
        outcome.failure = "frame " + std::to_string(frame) + ": the SDK shows frame " + std::to_string(*seen) +
                          (lastSeen ? " after frame " + std::to_string(*lastSeen) : std::string());
        return false;
    }
    lastSeen = seen;
    return true;
}

void playFrames(const DeviceExports& exports, std::size_t device, std::size_t cells, std::uint32_t frames,
                CheckedFrameShownProcedure frameShown, bool background, Outcome& outcome) {
    std::array<std::uint32_t, checkedFrameCells> shown{};
    std::optional<std::uint32_t> lastSeen;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const Channels top = topColour(device, frame);
        exports.addStatic(top.red, top.green, top.blue, 1);
        exports.addStatic(255.0 - top.red, 255.0 - top.green, 255.0 - top.blue, 0);
        exports.display();
        exports.end();

        if (background) {
            const std::uint32_t count = frameShown(static_cast<std::uint32_t>(device), shown.data());
            if (!checkShownInBackground(device, cells, frame, shown, count, lastSeen, outcome)) return;
            outcome.framesChecked = frame + 1;
            continue;
        }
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

int run(const std::string& kelvixPath, std::uint32_t frames, bool background) {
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
    const auto setDelivery = kelvix.find<double (*)(double)>("KELVIX_SET_DELIVERY");
    if (background && (setDelivery == nullptr || setDelivery(1.0) != 0.0)) {
        std::printf("KELVIX_SET_DELIVERY(1) failed\n");
        return 1;
    }
    const auto kelvixStatus = kelvix.find<NoArguments>("KELVIX_STATUS");
    // In the background RAZER_INIT hands Init to the sending thread: the devices are up once the
    // status says so.
    const double started = init != nullptr ? init() : -1.0;
    const bool up = started == 0.0 || (background && started == 997.0 && kelvixStatus != nullptr && [&] {
        for (int tries = 0; tries < 1000; ++tries) {
            if (kelvixStatus() == 0.0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }());
    if (razerFree == nullptr || !up) {
        std::printf("RAZER_INIT failed\n");
        return 1;
    }

    constexpr std::array<std::size_t, checkedDevices> cells = {132, 63, 15, 5};
    std::array<Outcome, checkedDevices> outcomes;
    {
        std::array<std::jthread, checkedDevices> threads;
        for (std::size_t device = 0; device < checkedDevices; ++device)
            threads[device] = std::jthread(playFrames, std::cref(exports[device]), device, cells[device], frames,
                                           frameShown, background, std::ref(outcomes[device]));
    }
    razerFree();
    // RAZER_FREE lets the sending thread send each device's newest frame first.
    if (background) {
        for (std::size_t device = 0; device < checkedDevices; ++device) {
            std::array<std::uint32_t, checkedFrameCells> shown{};
            frameShown(static_cast<std::uint32_t>(device), shown.data());
            if (outcomes[device].failure.empty() && frameOf(device, shown[0]) != frames - 1)
                outcomes[device].failure = "the last frame painted did not reach the SDK before RAZER_FREE returned";
        }
    }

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
    const bool background = argc == 4 && std::string(argv[3]) == "background";
    if (argc != 3 && !background) {
        std::printf("usage: devices_in_parallel KELVIX_LIBRARY FRAMES [background]\n");
        return 2;
    }
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (frames <= 0 || frames > 1 << 20) {
        std::printf("FRAMES must be 1 to %d\n", 1 << 20);
        return 2;
    }
    return kelvix::testing::run(argv[1], static_cast<std::uint32_t>(frames), background);
}
