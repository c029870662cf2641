// The process-wide link to the vendor's SDK: its module, its eight procedures, and the one sequence
// that sends a frame. Whether the SDK is initialised is the SDK session's to know (delivery/sdk_session.h).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "interface/device_table.h"
#include "binding/sdk_turn.h"
#include "interface/sdk_procedures.h"
#include "platform/platform.h"

namespace kelvix {

// The fixed file name of the vendor's SDK library, which the build gives: "RzChromaSDK.dll",
// and "RzChromaSDK64.dll" in a 64-bit Windows process, which cannot load the 32-bit one.
#ifndef KELVIX_SDK_LIBRARY
#error "the build names the SDK library in KELVIX_SDK_LIBRARY"
#endif
inline constexpr const char* sdkLibraryFileName = KELVIX_SDK_LIBRARY;
// The one line written when that library cannot be loaded.
inline constexpr const char* sdkMissingLine = "Could not load " KELVIX_SDK_LIBRARY;

// RZRESULT_FAILED, 0x80004005 read as a signed code: what RAZER_INIT returns when the SDK is not bound.
inline constexpr SdkResult sdkNotBoundResult = KELVIX_RZRESULT_FAILED;

// How the binding reaches the OS; tests hand it a stand-in.
struct ModuleLoader {
    platform::ModuleHandle (*load)(const char* fileName) noexcept;
    platform::ProcedureAddress (*find)(platform::ModuleHandle module, const char* name) noexcept;
};

// The loader that goes to the OS.
ModuleLoader platformModuleLoader() noexcept;

// Where a display's frame goes when it is not sent in the call: Kelvix's own sending thread, which
// copies its DEVICE.cells() colours and returns at once.
class FrameHandOver {
public:
    virtual void handOver(const DeviceDescription& device, const std::uint32_t* cells) noexcept = 0;

protected:
    ~FrameHandOver() = default;
};

// What a display does with its frame, as the SDK session decides (it alone changes it).
enum class FrameRoute : std::uint8_t {
    none,      // the SDK is not initialised: nothing is painted or sent
    send,      // sent in the display's own call
    handOver,  // handed to the sending thread
};

class ChromaBinding {
public:
    // Loads the SDK library and resolves its procedures, writing the status lines. Never fails outward:
    // what could not be loaded leaves the binding absent or incomplete for the rest of the process.
    ChromaBinding() noexcept;
    explicit ChromaBinding(const ModuleLoader& loader) noexcept;

    ChromaBinding(const ChromaBinding&) = delete;
    ChromaBinding& operator=(const ChromaBinding&) = delete;

    // The library is never released: effects it made may still be showing when Kelvix unloads.
    ~ChromaBinding() = default;

    // Whether a display paints and shows its frame: the SDK is initialised, or soon may be.
    bool takesFrames() const noexcept { return route_.load(std::memory_order_relaxed) != FrameRoute::none; }

    // Shows CELLS, the DEVICE.cells() colours (0x00BBGGRR) of DEVICE's frame: sends it now (see
    // sendFrame), or, while the frames go in the background, hands it to the sending thread and
    // returns 0 at once. Only once takesFrames().
    SdkResult showFrame(const DeviceDescription& device, const std::uint32_t* cells) noexcept {
        if (route_.load(std::memory_order_acquire) == FrameRoute::handOver) [[unlikely]] {
            handOver_->handOver(device, cells);
            return 0;
        }
        return sendFrame(device, cells);
    }

    // In the SDK's turn, creates the SDK's effect of CELLS for DEVICE, then sets and deletes it; a
    // failed create writes the failure's name instead, once the turn is given back (so that a slow
    // console holds up no other device) and once per run of failures of the device (again after a
    // success). Returns the create procedure's result, or sdkNotBoundResult, with no line and
    // nothing recorded, when another thread stayed inside the SDK for the whole wait.
    // Out of line: every display pays the same call, and its own loop keeps its registers.
    [[gnu::noinline]] SdkResult sendFrame(const DeviceDescription& device, const std::uint32_t* cells) noexcept;

    // Init and UnInit in the SDK's turn; sdkNotBoundResult when another thread stayed inside the
    // SDK for the whole wait and the procedure was not called.
    SdkResult initInTurn() noexcept;
    SdkResult unInitInTurn() noexcept;

    // The result of DEVICE's most recent create, or 1 while none was made since forgetDeviceResults.
    SdkResult deviceResult(std::size_t device) const noexcept {
        return deviceResults_[device].load(std::memory_order_relaxed);
    }
    // Whether DEVICE's last create failed (its line is not written again until one succeeds).
    bool failing(std::size_t device) const noexcept { return failing_[device].load(std::memory_order_relaxed); }
    // Every device's result back to "none sent", as a new session starts (a run of failures goes on:
    // its line is not written again until a create succeeds).
    void forgetDeviceResults() noexcept;

    // Whether a call into the SDK has been inside for more than MICROSECONDS at NOW: any call, or
    // DEVICE's frame.
    bool insideLongerThan(std::uint64_t microseconds, std::uint64_t now) const noexcept;
    bool deviceInsideLongerThan(std::size_t device, std::uint64_t microseconds, std::uint64_t now) const noexcept;

    // The session's alone: where displays' frames go from now on, and the one place they are handed to.
    void routeFrames(FrameRoute route) noexcept { route_.store(route, std::memory_order_release); }
    void handFramesTo(FrameHandOver& handOver) noexcept { handOver_ = &handOver; }

    // The SDK's create procedure for DEVICE, the one its record names.
    CreateEffectProcedure createProcedure(DeviceIndex device) const noexcept {
#define KELVIX_CREATE_PROCEDURE_MEMBER(name, PREFIX, rows, columns, effectType, create) &ChromaBinding::create,
        static constexpr std::array<CreateEffectProcedure ChromaBinding::*, deviceCount> creates = {
            KELVIX_DEVICES(KELVIX_CREATE_PROCEDURE_MEMBER)};
#undef KELVIX_CREATE_PROCEDURE_MEMBER
        return this->*creates[static_cast<std::size_t>(device)];
    }

    platform::ModuleHandle module = nullptr;
#define KELVIX_SDK_PROCEDURE_MEMBER(name, Procedure) Procedure name = nullptr;
    KELVIX_SDK_PROCEDURES(KELVIX_SDK_PROCEDURE_MEMBER)
#undef KELVIX_SDK_PROCEDURE_MEMBER
    bool loaded = false;  // the module and all eight procedures are there

private:
    // Which SDK call is inside the SDK now, and since when: what tells a settings screen that the
    // service stopped answering. Only the thread in the SDK's turn writes it.
    struct SdkCallInside {
        static constexpr std::uint32_t noDevice = deviceCount;  // Init or UnInit
        std::atomic<std::uint64_t> since{0};                   // steadyMicroseconds at entry, 0 when none is inside
        std::atomic<std::uint32_t> device{noDevice};
    };

    // Marks a call inside the SDK for its scope.
    class Inside {
    public:
        Inside(SdkCallInside& inside, std::uint32_t device) noexcept;
        ~Inside() { inside_.since.store(0, std::memory_order_relaxed); }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        SdkCallInside& inside_;
    };

    // A failed create of DEVICE: the line that names its code, unless the one before failed too.
    // Out of line from sendFrame.
    void noteFailure(std::size_t device, SdkResult code) noexcept;
    void loadSdk(const ModuleLoader& loader) noexcept;
    // Resolves the procedures in the list's order, keeping each the moment it is found; returns the
    // line that names the first one missing ("Unable to load SetEffect"), or null when all are there.
    const char* resolveProcedures(const ModuleLoader& loader) noexcept;

    std::atomic<FrameRoute> route_ = FrameRoute::none;
    FrameHandOver* handOver_ = nullptr;
    SdkCallInside inside_;
    // Written by whichever one thread sends a device's frames: the display's, or the sending thread.
    std::array<std::atomic<SdkResult>, deviceCount> deviceResults_{1, 1, 1, 1};
    // Whether DEVICE's last create failed: its line was written and is not written again until a
    // create succeeds.
    std::array<std::atomic<bool>, deviceCount> failing_{};
};

}  // namespace kelvix
