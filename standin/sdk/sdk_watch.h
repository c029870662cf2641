// What the vendor's SDK would not accept, or would show differently, from the calls the stand-in
// gets: frames before Init or after UnInit, a second Init, more frames in one second on one
// device than the vendor's service shows, and creates whose effect type is no grid of colours.
// The stand-in stays lenient (a preview must keep working) and says each once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effect_types.h"
#include "sdk_procedures.h"
#include "virtual_devices.h"

namespace standin {

enum class SdkReport : std::uint8_t {
    frameBeforeInit,
    frameAfterUnInit,
    secondInit,
    fastFrames,
    mouseLights,  // the mouse's list of lights by LED id
    notAGrid,     // a create whose effect type carries no colours
};
inline constexpr std::size_t sdkReportKinds = 6;

// One report: the line for standard error, and the few words of the window's status line.
struct SdkReportText {
    SdkReport kind;
    std::string line;
    std::string brief;
};

// Follows the SDK's calls in the order they come (the procedures' lock keeps them in one order).
class SdkWatch {
public:
    // Each returns the report the call makes, if any: the first of its kind only.
    std::vector<SdkReportText> init(bool succeeded);
    std::vector<SdkReportText> unInit();
    // A frame sent to DEVICE at NANOSECONDS on a steady clock.
    std::vector<SdkReportText> frame(const VirtualDevice& device, std::int64_t nanoseconds);
    // A create for DEVICE of effect TYPE: the mouse's list of lights, and every type that carries
    // no colours, said once per device and type.
    std::vector<SdkReportText> create(const VirtualDevice& device, std::int32_t type);

    // What the vendor's service shows of one device.
    static constexpr std::size_t framesPerSecond = kelvix::sdkFramesPerSecond;

private:
    enum class Phase : std::uint8_t { beforeInit, initialised, afterUnInit };
    std::vector<SdkReportText> once(SdkReport kind, const VirtualDevice* device = nullptr);

    Phase phase_ = Phase::beforeInit;
    std::array<bool, sdkReportKinds> said_{};
    std::vector<std::pair<std::size_t, std::int32_t>> saidTypes_;  // (device, type) of the creates said
    // Per device, the times of its last framesPerSecond frames, oldest at next_.
    std::array<std::array<std::int64_t, framesPerSecond>, virtualDevices.size()> recent_{};
    std::array<std::size_t, virtualDevices.size()> next_{};
    std::array<std::size_t, virtualDevices.size()> kept_{};
};

// The stand-in's own watch: the procedures tell it every call; what it reports goes to standard
// error at once, and its few words to the preview for the window's status line.
void watchInit(bool succeeded);
void watchUnInit();
void watchFrame(const VirtualDevice& device);
void watchCreate(const VirtualDevice& device, std::int32_t type);

// The few words of every report so far, as the status line shows them ("" when there is none). Any thread.
std::string sdkReportsSoFar();

}  // namespace standin
