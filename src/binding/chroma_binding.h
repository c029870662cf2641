// The process-wide link to the vendor's SDK: its module, its eight procedures and two flags.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "binding/sdk_types.h"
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

// 0x80004005 read as a signed code: what RAZER_INIT returns when the SDK is not bound.
inline constexpr SdkResult sdkNotBoundResult = INT32_MIN + 0x00004005;

// How the binding reaches the OS; tests hand it a stand-in.
struct ModuleLoader {
    platform::ModuleHandle (*load)(const char* fileName) noexcept;
    platform::ProcedureAddress (*find)(platform::ModuleHandle module, const char* name) noexcept;
};

// The loader that goes to the OS.
ModuleLoader platformModuleLoader() noexcept;

class ChromaBinding;

// The keyboard, mouse, mousepad and headset, numbered 0 to 3 as KELVIX_DEVICE_RESULT numbers them.
inline constexpr std::size_t deviceCount = 4;

// Where a display's frame goes when it is not sent in the call: Kelvix's own sending thread, which
// copies it and returns at once.
class FrameHandOver {
public:
    virtual void handOver(std::size_t device, CreateEffectProcedure ChromaBinding::*create, std::int32_t effectType,
                          const void* cells, std::size_t cellCount) noexcept = 0;

protected:
    ~FrameHandOver() = default;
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

    // RAZER_INIT: 0 on success, Init's failure code, or sdkNotBoundResult when not loaded.
    SdkResult razerInit() noexcept;
    // RAZER_FREE: 1 when never initialised, otherwise 0 whatever UnInit answered.
    int razerFree() noexcept;

    // A display's frame of CELL_COUNT cells for DEVICE: sent now (create, set, delete), or handed to
    // the sending thread while one takes the frames.
    void showFrame(std::size_t device, CreateEffectProcedure ChromaBinding::*create, std::int32_t effectType,
                   const void* cells, std::size_t cellCount) noexcept {
        if (FrameHandOver* background = handOver_.load(std::memory_order_acquire)) [[unlikely]]
            return background->handOver(device, create, effectType, cells, cellCount);
        sendFrame(device, create, effectType, cells);
    }
    // Sends the frame in this call, the create's failure line written once per run of failures of
    // DEVICE (again after a success). Returns the create's result.
    SdkResult sendFrame(std::size_t device, CreateEffectProcedure ChromaBinding::*create, std::int32_t effectType,
                        const void* cells) noexcept;

    // The result of DEVICE's most recent create, or 1 while none was made since RAZER_INIT.
    SdkResult deviceResult(std::size_t device) const noexcept {
        return deviceResults_[device].load(std::memory_order_relaxed);
    }
    // Whether DEVICE's last create failed (its line is not written again until one succeeds).
    bool failing(std::size_t device) const noexcept { return failing_[device].load(std::memory_order_relaxed); }
    // Frames go to THE_HAND_OVER from now on; null sends them in the display again.
    void handFramesTo(FrameHandOver* handOver) noexcept { handOver_.store(handOver, std::memory_order_release); }
    // Every device's result back to "none sent", as RAZER_INIT does.
    void forgetDeviceResults() noexcept;

    platform::ModuleHandle module = nullptr;
    InitProcedure Init = nullptr;
    UnInitProcedure UnInit = nullptr;
    CreateEffectProcedure CreateMouseEffect = nullptr;
    CreateEffectProcedure CreateKeyboardEffect = nullptr;
    CreateEffectProcedure CreateMousepadEffect = nullptr;
    CreateEffectProcedure CreateHeadsetEffect = nullptr;
    SetEffectProcedure SetEffect = nullptr;
    DeleteEffectProcedure DeleteEffect = nullptr;
    // Set by the first successful Init, never cleared. Atomic: the sending thread may be the one
    // whose Init succeeds while a game's thread displays.
    std::atomic<bool> initialized = false;
    // Init has not answered, or answered that the service is not running, and the sending thread
    // goes on trying: displays hand their frames over meanwhile, to be sent once it succeeds.
    std::atomic<bool> initializing = false;
    bool loaded = false;  // the module and all eight procedures are there

    // Whether a display paints and hands its frame on: the SDK is initialised, or soon may be.
    bool takesFrames() const noexcept {
        return initialized.load(std::memory_order_relaxed) || initializing.load(std::memory_order_relaxed);
    }

private:
    void loadSdk(const ModuleLoader& loader) noexcept;

    std::atomic<FrameHandOver*> handOver_ = nullptr;
    std::array<std::atomic<SdkResult>, deviceCount> deviceResults_{1, 1, 1, 1};
    // Whether DEVICE's last create failed: its line was written and is not written again until a
    // create succeeds. Written by whichever one thread sends that device's frames.
    std::array<std::atomic<bool>, deviceCount> failing_{};
};

}  // namespace kelvix
