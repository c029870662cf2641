// The process-wide link to the vendor's SDK: its module, its eight procedures and two flags.
#pragma once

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
    // What they answer when another thread kept the SDK to itself past the wait (stuck inside it,
    // most likely): Init could not be called, or UnInit could not.
    SdkResult razerInitRefused() const noexcept;
    int razerFreeRefused() const noexcept;

    platform::ModuleHandle module = nullptr;
    InitProcedure Init = nullptr;
    UnInitProcedure UnInit = nullptr;
    CreateEffectProcedure CreateMouseEffect = nullptr;
    CreateEffectProcedure CreateKeyboardEffect = nullptr;
    CreateEffectProcedure CreateMousepadEffect = nullptr;
    CreateEffectProcedure CreateHeadsetEffect = nullptr;
    SetEffectProcedure SetEffect = nullptr;
    DeleteEffectProcedure DeleteEffect = nullptr;
    bool initialized = false;  // set by the first successful Init, never cleared
    bool loaded = false;       // the module and all eight procedures are there

private:
    void loadSdk(const ModuleLoader& loader) noexcept;
};

}  // namespace kelvix
