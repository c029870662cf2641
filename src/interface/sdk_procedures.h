// The vendor's SDK as both sides of a call see it: the values exchanged and its eight procedures,
// listed once, in the order Kelvix looks them up. Kelvix declares, resolves and names them from
// the list; the stand-in defines them under the same types.
#pragma once

#include <array>
#include <cstdint>

#include "kelvix.h"  // KELVIX_CALL: the SDK's procedures are cdecl, as Kelvix's exports are

namespace kelvix {

// 0 means success; anything else is a failure code.
using SdkResult = std::int32_t;

// Filled in by a create procedure and handed back by value; Kelvix never looks inside.
struct EffectId {
    unsigned char bytes[16];
};
static_assert(sizeof(EffectId) == 16);

using InitProcedure = SdkResult(KELVIX_CALL*)();
using UnInitProcedure = SdkResult(KELVIX_CALL*)();
// effect type, first cell of the device's colour grid, identifier to fill in
using CreateEffectProcedure = SdkResult(KELVIX_CALL*)(std::int32_t effectType, void* cells, EffectId* id);
using SetEffectProcedure = SdkResult(KELVIX_CALL*)(EffectId id);
using DeleteEffectProcedure = SdkResult(KELVIX_CALL*)(EffectId id);

}  // namespace kelvix

// PROCEDURE(name, type) for each procedure, in the order of the lookups: a library that lacks
// several is named by the first of them.
#define KELVIX_SDK_PROCEDURES(PROCEDURE)                   \
    PROCEDURE(Init, InitProcedure)                         \
    PROCEDURE(UnInit, UnInitProcedure)                     \
    PROCEDURE(CreateMouseEffect, CreateEffectProcedure)    \
    PROCEDURE(CreateKeyboardEffect, CreateEffectProcedure) \
    PROCEDURE(CreateMousepadEffect, CreateEffectProcedure) \
    PROCEDURE(CreateHeadsetEffect, CreateEffectProcedure)  \
    PROCEDURE(SetEffect, SetEffectProcedure)               \
    PROCEDURE(DeleteEffect, DeleteEffectProcedure)

namespace kelvix {

// The procedures' names, in the list's order.
#define KELVIX_SDK_PROCEDURE_NAME(name, Procedure) #name,
inline constexpr auto sdkProcedureNames = std::to_array<const char*>({KELVIX_SDK_PROCEDURES(KELVIX_SDK_PROCEDURE_NAME)});
#undef KELVIX_SDK_PROCEDURE_NAME

}  // namespace kelvix
