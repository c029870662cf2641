#include "binding/chroma_binding.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "binding/console_line.h"
#include "binding/result_code.h"
#include "platform/floating_point_guard.h"

namespace kelvix {
namespace {

platform::ProcedureAddress getProcedure(const ModuleLoader& loader, platform::ModuleHandle module, const char* name) {
    if (platform::ProcedureAddress address = loader.find(module, name)) return address;
    throw std::runtime_error(std::string("Unable to load ") + name);
}

// Stores the procedure the moment it is found, so that a later failure keeps the earlier ones.
template <class Procedure>
void resolve(Procedure& field, const ModuleLoader& loader, platform::ModuleHandle module, const char* name) {
    field = reinterpret_cast<Procedure>(getProcedure(loader, module, name));
}

}  // namespace

ModuleLoader platformModuleLoader() noexcept { return {&platform::loadLibrarySafely, &platform::findProcedure}; }

ChromaBinding::ChromaBinding() noexcept : ChromaBinding(platformModuleLoader()) {}

ChromaBinding::ChromaBinding(const ModuleLoader& loader) noexcept { loadSdk(loader); }

void ChromaBinding::loadSdk(const ModuleLoader& loader) noexcept {
    // Kelvix loads inside the game's floating-point settings, outside any export: the SDK library's
    // own start-up code and the status lines (OutputDebugStringA's exception dispatch drops the x87
    // flags) must leave them as the game had them.
    const platform::FloatingPointGuard guard;
    initialized = false;
    loaded = false;
    module = loader.load(sdkLibraryFileName);
    if (module == nullptr) {
        writeLine(sdkMissingLine);
        return;
    }
    writeLine("Dll loaded.");
    try {
        resolve(Init, loader, module, "Init");
        resolve(UnInit, loader, module, "UnInit");
        resolve(CreateMouseEffect, loader, module, "CreateMouseEffect");
        resolve(CreateKeyboardEffect, loader, module, "CreateKeyboardEffect");
        resolve(CreateMousepadEffect, loader, module, "CreateMousepadEffect");
        resolve(CreateHeadsetEffect, loader, module, "CreateHeadsetEffect");
        resolve(SetEffect, loader, module, "SetEffect");
        resolve(DeleteEffect, loader, module, "DeleteEffect");
        writeLine("Procedures loaded successfully");
        loaded = true;
    } catch (const std::exception& failure) {
        const char* message = failure.what();
        writeLine(message != nullptr && message[0] != '\0' ? message : "Unknown exception");
    }
}

SdkResult ChromaBinding::razerInit() noexcept {
    if (!loaded) return sdkNotBoundResult;
    forgetDeviceResults();
    const SdkResult result = Init();
    if (result == 0) {
        writeLine("Chroma initialized sucessfully");
        initialized = true;
        return 0;
    }
    writeLine("There was an error initializing the SDK:");
    printResultCode(result);
    return result;
}

int ChromaBinding::razerFree() noexcept {
    if (!initialized) return 1;
    writeLine(UnInit() == 0 ? "Unloaded SDK" : "Error unloading SDK");
    return 0;
}

void ChromaBinding::forgetDeviceResults() noexcept {
    for (std::atomic<SdkResult>& result : deviceResults_) result.store(1, std::memory_order_relaxed);
}

SdkResult ChromaBinding::sendFrame(std::size_t device, CreateEffectProcedure ChromaBinding::*create,
                                   std::int32_t effectType, const void* cells) noexcept {
    EffectId id;  // the create procedure fills it in
    // The SDK's procedure takes the cells as writable; it only reads them.
    const SdkResult created = (this->*create)(effectType, const_cast<void*>(cells), &id);
    deviceResults_[device].store(created, std::memory_order_relaxed);
    // A service that refuses frames refuses them at every display: one line for the run, not one a frame.
    const bool wasFailing = failing_[device].exchange(created != 0, std::memory_order_relaxed);
    if (created != 0) {
        if (!wasFailing) printResultCode(created);
        return created;
    }
    // What SetEffect and DeleteEffect answer changes nothing: the frame was made, and is shown or not.
    SetEffect(id);
    DeleteEffect(id);
    return 0;
}

}  // namespace kelvix
