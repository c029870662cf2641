// What the vendor's SDK would not accept, or would show differently, from the calls the stand-in
// gets: frames before Init or after UnInit, a second Init, and more frames in one second on one
// device than the vendor's service shows. The stand-in stays lenient (a preview must keep
// working) and says each once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk_procedures.h"
#include "virtual_devices.h"

namespace standin {

enum class SdkReport : std::uint8_t { frameBeforeInit, frameAfterUnInit, secondInit, fastFrames };
inline constexpr std::size_t sdkReportKinds = 4;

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

    // What the vendor's service shows of one device.
    static constexpr std::size_t framesPerSecond = kelvix::sdkFramesPerSecond;

private:
    enum class Phase : std::uint8_t { beforeInit, initialised, afterUnInit };
    std::vector<SdkReportText> once(SdkReport kind, const VirtualDevice* device = nullptr);

    Phase phase_ = Phase::beforeInit;
    std::array<bool, sdkReportKinds> said_{};
    // Per device, the times of its last framesPerSecond frames, oldest at next_.
    std::array<std::array<std::int64_t, framesPerSecond>, virtualDevices.size()> recent_{};
    std::array<std::size_t, virtualDevices.size()> next_{};
    std::array<std::size_t, virtualDevices.size()> kept_{};
};

// The stand-in's own watch: the procedures tell it every call; what it reports goes to standard
// error at once and stays for the window's status line.
void watchInit(bool succeeded);
void watchUnInit();
void watchFrame(const VirtualDevice& device);

// The status line's words for every report so far ("" when there is none). Any thread.
std::string sdkReportsSoFar();

}  // namespace standin
