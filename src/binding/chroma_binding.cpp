#include "binding/chroma_binding.h"

#include "binding/console_line.h"
#include "binding/result_code.h"
#include "binding/sdk_turn.h"
#include "platform/floating_point_guard.h"
#include "platform/threads.h"

namespace kelvix {
ModuleLoader platformModuleLoader() noexcept { return {&platform::loadLibrarySafely, &platform::findProcedure}; }

ChromaBinding::ChromaBinding() noexcept : ChromaBinding(platformModuleLoader()) {}

ChromaBinding::ChromaBinding(const ModuleLoader& loader) noexcept { loadSdk(loader); }

void ChromaBinding::loadSdk(const ModuleLoader& loader) noexcept {
    // Kelvix loads inside the game's floating-point settings, outside any export: the SDK library's
    // own start-up code and the status lines (OutputDebugStringA's exception dispatch drops the x87
    // flags) must leave them as the game had them.
    const platform::FloatingPointGuard guard;
    setConsoleLinesFromEnvironment();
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

void ChromaBinding::noteFailure(std::size_t device, SdkResult code) noexcept {
    // A service that refuses frames refuses them at every display: one line for the run, not one a frame.
    if (failing_[device].exchange(true, std::memory_order_relaxed)) return;
    printResultCode(code);
}

SdkResult ChromaBinding::sendFrame(const DeviceDescription& device, const std::uint32_t* cells) noexcept {
    const auto index = static_cast<std::size_t>(device.index);
    SdkResult created = sdkNotBoundResult;
    {
        const SdkTurn turn;
        if (!turn.entered()) return created;
        const Inside inside(inside_, static_cast<std::uint32_t>(index));
        EffectId id;  // the create procedure fills it in
        // The SDK's procedure takes the cells as writable; it only reads them.
        created = createProcedure(device.index)(device.effectType, const_cast<std::uint32_t*>(cells), &id);
        deviceResults_[index].store(created, std::memory_order_relaxed);
        if (created == 0) [[likely]] {
            // Their failures change nothing: the frame is shown or not, and the next display tries again.
            SetEffect(id);
            DeleteEffect(id);
        }
    }
    if (created != 0) [[unlikely]] {
        noteFailure(index, created);
        return created;
    }
    if (failing_[index].load(std::memory_order_relaxed)) [[unlikely]]
        failing_[index].store(false, std::memory_order_relaxed);
    return created;
}

SdkResult ChromaBinding::initInTurn() noexcept {
    const SdkTurn turn;
    if (!turn.entered()) return sdkNotBoundResult;
    const Inside inside(inside_, SdkCallInside::noDevice);
    return Init();
}

SdkResult ChromaBinding::unInitInTurn() noexcept {
    const SdkTurn turn;
    if (!turn.entered()) return sdkNotBoundResult;
    const Inside inside(inside_, SdkCallInside::noDevice);
    return UnInit();
}

void ChromaBinding::forgetDeviceResults() noexcept {
    for (std::atomic<SdkResult>& result : deviceResults_) result.store(1, std::memory_order_relaxed);
}

ChromaBinding::Inside::Inside(SdkCallInside& inside, std::uint32_t device) noexcept : inside_(inside) {
    inside_.device.store(device, std::memory_order_relaxed);
    // Never 0, which says that no call is inside.
    inside_.since.store(platform::steadyMicroseconds() | 1u, std::memory_order_relaxed);
}

bool ChromaBinding::insideLongerThan(std::uint64_t microseconds, std::uint64_t now) const noexcept {
    const std::uint64_t since = inside_.since.load(std::memory_order_relaxed);
    return since != 0 && now > since && now - since > microseconds;
}

bool ChromaBinding::deviceInsideLongerThan(std::size_t device, std::uint64_t microseconds,
                                           std::uint64_t now) const noexcept {
    return inside_.device.load(std::memory_order_relaxed) == device && insideLongerThan(microseconds, now);
}

}  // namespace kelvix
