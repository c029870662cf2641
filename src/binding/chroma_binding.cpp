#include "binding/chroma_binding.h"

#include "binding/console_line.h"
#include "binding/result_code.h"
#include "binding/sdk_turn.h"
#include "platform/floating_point_guard.h"

namespace kelvix {
namespace {

SdkResult initFailed(SdkResult result) noexcept {
    writeLine("There was an error initializing the SDK:");
    printResultCode(result);
    return result;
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
    setConsoleLinesFromEnvironment();
    initialized = false;
    loaded = false;
    module = loader.load(sdkLibraryFileName);
    if (module == nullptr) {
        writeLine(sdkMissingLine);
        return;
    }
    writeLine("Dll loaded.");
    if (const char* failure = resolveProcedures(loader)) {
        writeLine(failure);
        return;
    }
    writeLine("Procedures loaded successfully");
    loaded = true;
}

const char* ChromaBinding::resolveProcedures(const ModuleLoader& loader) noexcept {
#define KELVIX_RESOLVE_PROCEDURE(name, Procedure)                        \
    name = reinterpret_cast<Procedure>(loader.find(module, #name)); \
    if ((name) == nullptr) return "Unable to load " #name;
    KELVIX_SDK_PROCEDURES(KELVIX_RESOLVE_PROCEDURE)
#undef KELVIX_RESOLVE_PROCEDURE
    return nullptr;
}

void ChromaBinding::noteFailure(std::size_t device, SdkResult code) const noexcept {
    // A service that refuses frames refuses them at every display: one line for the run, not one a frame.
    if (failing_[device].exchange(true, std::memory_order_relaxed)) return;
    printResultCode(code);
}

SdkResult ChromaBinding::razerInit() noexcept {
    if (!loaded) return sdkNotBoundResult;
    forgetDeviceResults();
    const SdkResult result = initInTurn();
    if (result != 0) return initFailed(result);
    writeLine("Chroma initialized sucessfully");
    initialized = true;
    return 0;
}

int ChromaBinding::razerFree() noexcept {
    if (!initialized) return KELVIX_NOT_INITIALISED;
    writeLine(unInitInTurn() == 0 ? "Unloaded SDK" : "Error unloading SDK");
    return 0;
}

SdkResult ChromaBinding::initInTurn() const noexcept {
    const SdkTurn turn;
    return turn.entered() ? Init() : sdkNotBoundResult;
}

SdkResult ChromaBinding::unInitInTurn() const noexcept {
    const SdkTurn turn;
    return turn.entered() ? UnInit() : sdkNotBoundResult;
}

SdkResult ChromaBinding::razerInitRefused() const noexcept {
    return loaded ? initFailed(sdkNotBoundResult) : sdkNotBoundResult;
}

int ChromaBinding::razerFreeRefused() const noexcept {
    writeLine("Error unloading SDK");
    return 0;
}

void ChromaBinding::forgetDeviceResults() noexcept {
    for (std::atomic<SdkResult>& result : deviceResults_) result.store(1, std::memory_order_relaxed);
}

}  // namespace kelvix
