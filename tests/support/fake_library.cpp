/*
 * Plays the OS loader from FakeLibrary's static settings, read afresh at each call, so a test sets
 * them before the binding loads.
 */
#include "fake_library.h"

#include <cstring>

#include "standin_procedures.h"

namespace kelvix::testing {
namespace {

// Only its address counts: a non-null handle, which find ignores.
int moduleToken;

platform::ModuleHandle load(const char* fileName) noexcept {
    if (!FakeLibrary::present || std::strcmp(fileName, sdkLibraryFileName) != 0) return nullptr;
    return &moduleToken;
}

platform::ProcedureAddress find(platform::ModuleHandle, const char* name) noexcept {
    FakeLibrary::lookedUp.emplace_back(name);
    // The name is logged first, so a refused one still shows in lookedUp.
    if (FakeLibrary::missing == name) return nullptr;
    for (std::size_t i = 0; i < sdkProcedureNames.size(); ++i)
        if (std::strcmp(sdkProcedureNames[i], name) == 0) return FakeLibrary::procedures[i];
    return nullptr;
}

// Nothing to do around the stand-in's calls.
struct NoGuard {};

}  // namespace

SdkProcedures standinProcedures() { return standinProceduresGuardedBy<NoGuard>(); }

ModuleLoader FakeLibrary::loader() { return {&load, &find}; }

}  // namespace kelvix::testing
