// The stand-in SDK of standin/, linked into a test, behind procedures of exactly the types Kelvix
// calls. Across a DLL boundary the stand-in's own identifier type is the same 16 bytes; linked into
// one program, calling its procedures through Kelvix's types would be a call through the wrong
// function type. GUARD is made around every call (a test that must not count the stand-in's own
// allocations passes a guard that stops counting).
#pragma once

#include <cstring>

#include "fake_library.h"
#include "procedures.h"

namespace kelvix::testing {

namespace standinCall {

inline StandinEffectId standinId(const EffectId& id) {
    StandinEffectId same;
    static_assert(sizeof same == sizeof id);
    std::memcpy(&same, &id, sizeof same);
    return same;
}

template <class Guard>
SdkResult KELVIX_CDECL init() {
    [[maybe_unused]] Guard guard;
    return Init();
}

template <class Guard>
SdkResult KELVIX_CDECL unInit() {
    [[maybe_unused]] Guard guard;
    return UnInit();
}

template <class Guard, auto procedure>
SdkResult KELVIX_CDECL create(std::int32_t type, void* cells, EffectId* id) {
    [[maybe_unused]] Guard guard;
    StandinEffectId filled = standinId(*id);
    const SdkResult result = procedure(type, cells, &filled);
    std::memcpy(id, &filled, sizeof filled);
    return result;
}

template <class Guard, auto procedure>
SdkResult KELVIX_CDECL handBack(EffectId id) {
    [[maybe_unused]] Guard guard;
    return procedure(standinId(id));
}

}  // namespace standinCall

template <class Guard>
SdkProcedures standinProceduresGuardedBy() {
    using namespace standinCall;
    return {procedureAddress(&init<Guard>),
            procedureAddress(&unInit<Guard>),
            procedureAddress(&create<Guard, &CreateMouseEffect>),
            procedureAddress(&create<Guard, &CreateKeyboardEffect>),
            procedureAddress(&create<Guard, &CreateMousepadEffect>),
            procedureAddress(&create<Guard, &CreateHeadsetEffect>),
            procedureAddress(&handBack<Guard, &SetEffect>),
            procedureAddress(&handBack<Guard, &DeleteEffect>)};
}

}  // namespace kelvix::testing
