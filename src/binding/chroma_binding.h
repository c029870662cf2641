// The process-wide link to the vendor's SDK: its module, its eight procedures and two flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "binding/device_table.h"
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
    // RAZER_FREE: KELVIX_NOT_INITIALISED (1) when never initialised, otherwise 0 whatever UnInit answered.
    int razerFree() noexcept;

    // Shows CELLS, the CELL_COUNT colours (0x00BBGGRR) of DEVICE's frame: creates the SDK's effect,
    // then sets and deletes it; a failed create writes the failure's name instead. Returns the
    // create procedure's result. Only once the SDK is initialised.
    SdkResult showFrame(const DeviceDescription& device, std::uint32_t* cells, std::size_t cellCount) const noexcept {
        static_cast<void>(cellCount);  // the SDK knows each device's size
        EffectId id;                   // the create procedure fills it in
        const SdkResult created = createProcedure(device.index)(device.effectType, cells, &id);
        if (created != 0) [[unlikely]] {
            writeFailure(created);
            return created;
        }
        // Their failures change nothing: the frame is shown or not, and the next display tries again.
        SetEffect(id);
        DeleteEffect(id);
        return created;
    }

    // The SDK's create procedure for DEVICE, the one its record names.
    CreateEffectProcedure createProcedure(DeviceIndex device) const noexcept {
        switch (device) {
            case DeviceIndex::keyboard: return CreateKeyboardEffect;
            case DeviceIndex::mouse: return CreateMouseEffect;
            case DeviceIndex::mousepad: return CreateMousepadEffect;
            case DeviceIndex::headset: break;
        }
        return CreateHeadsetEffect;
    }

    platform::ModuleHandle module = nullptr;
#define KELVIX_SDK_PROCEDURE_MEMBER(name, Procedure) Procedure name = nullptr;
    KELVIX_SDK_PROCEDURES(KELVIX_SDK_PROCEDURE_MEMBER)
#undef KELVIX_SDK_PROCEDURE_MEMBER
    bool initialized = false;  // set by the first successful Init, never cleared
    bool loaded = false;       // the module and all eight procedures are there

private:
    // The console line that names a failed create's code, kept out of line from showFrame.
    static void writeFailure(SdkResult code) noexcept;
    void loadSdk(const ModuleLoader& loader) noexcept;
    // Resolves the procedures in the list's order, keeping each the moment it is found; returns the
    // line that names the first one missing ("Unable to load SetEffect"), or null when all are there.
    const char* resolveProcedures(const ModuleLoader& loader) noexcept;
};

}  // namespace kelvix
