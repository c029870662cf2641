// The SDK stand-in handed frames of the four devices from four threads at once, as Kelvix does when
// a game drives each device from a thread of its own: every call must be recorded whole, each
// device's frames in the order its thread sent them, and every identifier must come back as made.
//   standin_in_parallel FRAMES
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sdk/procedures.h"
#include "sdk/recorder.h"

namespace {

using CreateProcedure = std::int32_t(KELVIX_CALL*)(std::int32_t type, void* cells, kelvix::EffectId* id);

struct Device {
    const char* create;
    CreateProcedure procedure;
    std::int32_t type;
    std::size_t cells;
};
const std::array<Device, 4> devices = {{{"CreateKeyboardEffect", &CreateKeyboardEffect, 2, 132},
                                        {"CreateMouseEffect", &CreateMouseEffect, 8, 63},
                                        {"CreateMousepadEffect", &CreateMousepadEffect, 2, 15},
                                        {"CreateHeadsetEffect", &CreateHeadsetEffect, 4, 5}}};

// The colour of every cell of DEVICE's frame FRAME: one of its own for each device and frame.
std::uint32_t colourOf(std::size_t device, std::uint32_t frame) { return static_cast<std::uint32_t>(device) << 20 | frame; }

void sendFrames(const Device& device, std::size_t index, std::uint32_t frames, std::string& failure) {
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        std::vector<std::uint32_t> cells(device.cells, colourOf(index, frame));
        kelvix::EffectId id{};
        if (device.procedure(device.type, cells.data(), &id) != 0) {
            failure = std::string(device.create) + " failed at frame " + std::to_string(frame);
            return;
        }
        SetEffect(id);
        DeleteEffect(id);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (frames <= 0 || frames >= 1 << 20) {
        std::printf("usage: standin_in_parallel FRAMES (1 to %d)\n", (1 << 20) - 1);
        return 2;
    }
    standin::reset();
    std::array<std::string, devices.size()> failures;
    {
        std::array<std::jthread, devices.size()> threads;
        for (std::size_t i = 0; i < devices.size(); ++i)
            threads[i] = std::jthread(sendFrames, std::cref(devices[i]), i, static_cast<std::uint32_t>(frames),
                                      std::ref(failures[i]));
    }

    // Each device's frames, in the order its thread sent them, and the identifiers that came back.
    std::array<std::uint32_t, devices.size()> received{};
    std::vector<char> madeIds(1, 0);  // by serial: 1 made, 2 shown, 3 deleted after being shown
    std::string failure;
    for (const standin::Call& call : standin::calls()) {
        for (std::size_t i = 0; i < devices.size() && failure.empty(); ++i) {
            if (call.procedure != devices[i].create) continue;
            const std::vector<std::uint32_t> expected(devices[i].cells, colourOf(i, received[i]));
            if (call.cells != expected || call.id == 0)
                failure = call.describe() + " is not frame " + std::to_string(received[i]) + " of its device";
            ++received[i];
            if (call.id >= madeIds.size()) madeIds.resize(call.id + 1, 0);
            madeIds[call.id] = 1;
        }
        const bool set = call.procedure == "SetEffect";
        if (failure.empty() && (set || call.procedure == "DeleteEffect")) {
            const char before = set ? 1 : 2;
            if (call.id == 0 || call.id >= madeIds.size() || madeIds[call.id] != before)
                failure = call.describe() + " hands back an identifier out of turn";
            else
                madeIds[call.id] = static_cast<char>(before + 1);
        }
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!failures[i].empty()) failure = failures[i];
        if (failure.empty() && received[i] != static_cast<std::uint32_t>(frames))
            failure = std::string(devices[i].create) + ": " + std::to_string(received[i]) + " frames recorded, not " +
                      std::to_string(frames);
    }
    if (failure.empty() && standin::calls().size() != 3 * devices.size() * static_cast<std::size_t>(frames))
        failure = std::to_string(standin::calls().size()) + " calls recorded";
    std::printf("%s\n", failure.empty() ? "every frame of every device recorded whole and in order" : failure.c_str());
    return failure.empty() ? 0 : 1;
}
