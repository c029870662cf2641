// The stand-in SDK of standin/, linked into a test, behind procedures of exactly the types Kelvix
// calls. GUARD is made around every call (a test that must not count the stand-in's own
// allocations passes a guard that stops counting).
#pragma once

#include "fake_library.h"
#include "sdk/procedures.h"

namespace kelvix::testing {

template <class Guard, class Procedure, Procedure procedure>
struct GuardedProcedure;

// PROCEDURE called inside a GUARD, under the same type.
template <class Guard, class... Arguments, SdkResult(KELVIX_CALL* procedure)(Arguments...)>
struct GuardedProcedure<Guard, SdkResult(KELVIX_CALL*)(Arguments...), procedure> {
    static SdkResult KELVIX_CALL call(Arguments... arguments) {
        [[maybe_unused]] Guard guard;
        return procedure(arguments...);
    }
};

template <class Guard>
SdkProcedures standinProceduresGuardedBy() {
#define KELVIX_GUARDED_STANDIN(name, Procedure) procedureAddress(&GuardedProcedure<Guard, Procedure, &::name>::call),
    return {KELVIX_SDK_PROCEDURES(KELVIX_GUARDED_STANDIN)};
#undef KELVIX_GUARDED_STANDIN
}

}  // namespace kelvix::testing
