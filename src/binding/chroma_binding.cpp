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

void ChromaBinding::writeFailure(SdkResult code) noexcept { printResultCode(code); }

SdkResult ChromaBinding::razerInit() noexcept {
    if (!loaded) return sdkNotBoundResult;
    SdkResult result = sdkNotBoundResult;
    if (const SdkTurn turn; turn.entered()) result = Init();
    if (result != 0) return initFailed(result);
    writeLine("Chroma initialized sucessfully");
    initialized = true;
    return 0;
}

int ChromaBinding::razerFree() noexcept {
    if (!initialized) return KELVIX_NOT_INITIALISED;
    SdkResult result = sdkNotBoundResult;
    if (const SdkTurn turn; turn.entered()) result = UnInit();
    writeLine(result == 0 ? "Unloaded SDK" : "Error unloading SDK");
    return 0;
}

SdkResult ChromaBinding::razerInitRefused() const noexcept {
    return loaded ? initFailed(sdkNotBoundResult) : sdkNotBoundResult;
}

int ChromaBinding::razerFreeRefused() const noexcept {
    writeLine("Error unloading SDK");
    return 0;
}

}  // namespace kelvix
