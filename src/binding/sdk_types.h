// The values Kelvix exchanges with the vendor's SDK and the shapes of its eight procedures.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kelvix {

// 0 means success; anything else is a failure code.
using SdkResult = std::int32_t;

// Filled in by a create procedure and handed back by value; Kelvix never looks inside.
struct EffectId {
    unsigned char bytes[16];
};
static_assert(sizeof(EffectId) == 16);

using InitProcedure = SdkResult(KELVIX_CDECL*)();
using UnInitProcedure = SdkResult(KELVIX_CDECL*)();
// effect type, first cell of the device's colour grid, identifier to fill in
using CreateEffectProcedure = SdkResult(KELVIX_CDECL*)(std::int32_t effectType, void* cells, EffectId* id);
using SetEffectProcedure = SdkResult(KELVIX_CDECL*)(EffectId id);
using DeleteEffectProcedure = SdkResult(KELVIX_CDECL*)(EffectId id);

}  // namespace kelvix
