// When the sending thread sends what: pure bookkeeping against a clock it is handed, so that the
// pacing, the order and the re-sends can be tried against a clock of a test's own.
// Per device, only the newest frame matters. A device gets at most one frame per framePeriod; a
// frame newer than the one it last got goes as soon as the pace allows; while nothing newer comes,
// the one it last got goes again every resendPeriod, so that a frame the service dropped (right
// after Init, or while it restarted) still shows. When the service said it is not running, Init is
// tried again every initRetryPeriod and no frame goes until it succeeds; then every device's
// newest frame goes again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "binding/chroma_binding.h"

namespace kelvix::delivery {

inline constexpr std::uint64_t framePeriod = 10;      // milliseconds between two frames of a device
inline constexpr std::uint64_t resendPeriod = 1000;   // milliseconds before an unchanged frame goes again
inline constexpr std::uint64_t initRetryPeriod = 1000;  // milliseconds between two tries of Init
inline constexpr std::uint64_t never = UINT64_MAX;

// The create results after which the service must be initialised again: not running and not in a
// valid state.
constexpr bool serviceNeedsInit(SdkResult result) noexcept {
    return result == KELVIX_RZRESULT_SERVICE_NOT_ACTIVE || result == KELVIX_RZRESULT_NOT_VALID_STATE;
}

class SendingPlan {
public:
    enum class Kind { wait, send, init };
    struct Step {
        Kind kind = Kind::wait;
        std::size_t device = 0;     // send: which device's newest frame
        std::uint64_t until = never;  // wait: the time at which there is something to do
    };

    // A display handed DEVICE a frame newer than any before.
    void frameArrived(std::size_t device) noexcept { ++devices_[device].newest; }

    // Whether the SDK takes frames: Init succeeded and no create since said it must be called again.
    void setReady(bool ready) noexcept { ready_ = ready; }
    bool ready() const noexcept { return ready_ && !initWanted_; }

    // The service answered that it is not running (a create, or Init itself): Init is to be tried
    // again, at most once every initRetryPeriod, until it succeeds; no frame goes meanwhile.
    void wantInit() noexcept { initWanted_ = true; }
    // Init is no longer wanted (the game freed the SDK or sends in its own calls again).
    void stopWantingInit() noexcept { initWanted_ = false; }
    bool initWanted() const noexcept { return initWanted_; }

    // What to do at NOW.
    Step next(std::uint64_t now) const noexcept;
    // What to send at NOW of the frames newer than the ones the devices last got, and nothing else
    // (no re-send, no Init): the frames a game displayed before it freed the SDK.
    Step nextNewer(std::uint64_t now) const noexcept;

    // A new session: no device has a frame, none was sent, Init is due at once when wanted.
    void startSession() noexcept { *this = SendingPlan{}; }
    // The frames are forgotten (the displays send in their own calls, which the plan does not see),
    // so that none of them goes again over a newer one later.
    void forgetFrames() noexcept { devices_ = {}; }

    // The sending thread took DEVICE's newest frame at NOW; returns its number, which never goes back.
    std::uint64_t taken(std::size_t device, std::uint64_t now) noexcept;
    // Init was tried at NOW and answered RESULT.
    void initAnswered(SdkResult result, std::uint64_t now) noexcept;

    // Whether a frame newer than the one last taken waits for a device (that could be sent now).
    bool pending() const noexcept;

    // The number of the newest frame of DEVICE, and of the one it last got (0: none).
    std::uint64_t newest(std::size_t device) const noexcept { return devices_[device].newest; }
    std::uint64_t lastTaken(std::size_t device) const noexcept { return devices_[device].taken; }

private:
    struct Device {
        std::uint64_t newest = 0;  // 0: no frame yet
        std::uint64_t taken = 0;   // the newest frame's number when the device last got it
        std::uint64_t takenAt = 0;
        bool stale = false;  // the service forgot what it got: send again as soon as the pace allows
    };
    // When DEVICE has something to send, or never.
    std::uint64_t dueAt(const Device& device) const noexcept;

    std::array<Device, deviceCount> devices_{};
    bool ready_ = false;
    bool initWanted_ = false;
    bool initTried_ = false;
    std::uint64_t initTriedAt_ = 0;
};

}  // namespace kelvix::delivery
