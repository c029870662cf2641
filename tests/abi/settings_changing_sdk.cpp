// An SDK that sets floating-point settings of its own, as some libraries do: 24-bit x87 precision
// and rounding down with flush-to-zero in the MXCSR as it loads, rounding toward zero at 24 bits
// on both sides in every procedure, DeleteEffect raising the x87 divide-by-zero flag too. Built as
// RzChromaSDK.dll (RzChromaSDK64.dll) in a folder of its own: whatever it leaves, Kelvix must give
// the game its own settings back.
#include <windows.h>

#include <cstdint>

#include "sdk/procedures.h"

namespace {

constexpr std::uint16_t x87AtLoad = 0x007F;
constexpr std::uint32_t mxcsrAtLoad = 0xBF80;
constexpr std::uint16_t x87InProcedures = 0x0C7F;
constexpr std::uint32_t mxcsrInProcedures = 0x7F80;

// How often it changed the settings: the test's proof that Kelvix loaded this SDK and called it.
LONG changes = 0;

void setOwnSettings(std::uint16_t x87, std::uint32_t mxcsr) {
    asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(x87), "m"(mxcsr) : "memory");
    InterlockedIncrement(&changes);
}

std::int32_t answer() {
    setOwnSettings(x87InProcedures, mxcsrInProcedures);
    return 0;
}

// 1 / 0 on the x87, masked in its own control word: the flag stays raised.
void raiseX87Flag() { asm volatile("fld1\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "memory", "st", "st(1)"); }

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) setOwnSettings(x87AtLoad, mxcsrAtLoad);
    return TRUE;
}

std::int32_t KELVIX_CALL Init() { return answer(); }
std::int32_t KELVIX_CALL UnInit() { return answer(); }
std::int32_t KELVIX_CALL CreateKeyboardEffect(std::int32_t, void*, kelvix::EffectId* id) {
    *id = kelvix::EffectId{};
    return answer();
}
std::int32_t KELVIX_CALL CreateMouseEffect(std::int32_t, void*, kelvix::EffectId* id) {
    *id = kelvix::EffectId{};
    return answer();
}
std::int32_t KELVIX_CALL CreateMousepadEffect(std::int32_t, void*, kelvix::EffectId* id) {
    *id = kelvix::EffectId{};
    return answer();
}
std::int32_t KELVIX_CALL CreateHeadsetEffect(std::int32_t, void*, kelvix::EffectId* id) {
    *id = kelvix::EffectId{};
    return answer();
}
std::int32_t KELVIX_CALL SetEffect(kelvix::EffectId) { return answer(); }
std::int32_t KELVIX_CALL DeleteEffect(kelvix::EffectId) {
    const std::int32_t result = answer();
    raiseX87Flag();
    return result;
}

std::uint32_t KELVIX_CALL SettingsChanges() { return static_cast<std::uint32_t>(changes); }

}  // extern "C"
