// An SDK whose keyboard create can be made to never return, as a hung vendor service's does: the
// game's display thread stays inside KEYBOARD_DISPLAY_EFFECT for good. Every other procedure
// answers at once.
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

struct EffectId {
    unsigned char bytes[16];
};

volatile LONG holding = 0;
volatile LONG held = 0;

}  // namespace

extern "C" {

std::int32_t __cdecl Init() { return 0; }
std::int32_t __cdecl UnInit() { return 0; }

std::int32_t __cdecl CreateKeyboardEffect(std::int32_t, void*, EffectId* id) {
    if (InterlockedCompareExchange(&holding, 0, 0) != 0) {
        InterlockedExchange(&held, 1);
        for (;;) Sleep(INFINITE);
    }
    std::memset(id, 1, sizeof *id);
    return 0;
}
std::int32_t __cdecl CreateMouseEffect(std::int32_t, void*, EffectId* id) {
    std::memset(id, 2, sizeof *id);
    return 0;
}
std::int32_t __cdecl CreateMousepadEffect(std::int32_t, void*, EffectId* id) {
    std::memset(id, 3, sizeof *id);
    return 0;
}
std::int32_t __cdecl CreateHeadsetEffect(std::int32_t, void*, EffectId* id) {
    std::memset(id, 4, sizeof *id);
    return 0;
}
std::int32_t __cdecl SetEffect(EffectId) { return 0; }
std::int32_t __cdecl DeleteEffect(EffectId) { return 0; }

// From now on the keyboard's create never returns.
void __cdecl StuckSdkHold() { InterlockedExchange(&holding, 1); }
// 1 once a call is held inside.
int __cdecl StuckSdkHeld() { return static_cast<int>(InterlockedCompareExchange(&held, 0, 0)); }

}  // extern "C"
