// An SDK whose procedures return at once, so that what a benchmark measures is Kelvix alone. Built
// as RzChromaSDK.dll beside the benchmark programs, where Kelvix looks for the SDK first.
#include "procedures.h"

namespace {

// The identifier is filled in, as the vendor's SDK does, so that Kelvix never hands back bytes
// that nobody wrote.
std::int32_t created(StandinEffectId* id) {
    *id = StandinEffectId{};
    return 0;
}

}  // namespace

extern "C" {

std::int32_t STANDIN_CDECL Init() { return 0; }
std::int32_t STANDIN_CDECL UnInit() { return 0; }
std::int32_t STANDIN_CDECL CreateKeyboardEffect(std::int32_t, void*, StandinEffectId* id) { return created(id); }
std::int32_t STANDIN_CDECL CreateMouseEffect(std::int32_t, void*, StandinEffectId* id) { return created(id); }
std::int32_t STANDIN_CDECL CreateMousepadEffect(std::int32_t, void*, StandinEffectId* id) { return created(id); }
std::int32_t STANDIN_CDECL CreateHeadsetEffect(std::int32_t, void*, StandinEffectId* id) { return created(id); }
std::int32_t STANDIN_CDECL SetEffect(StandinEffectId) { return 0; }
std::int32_t STANDIN_CDECL DeleteEffect(StandinEffectId) { return 0; }

}  // extern "C"
