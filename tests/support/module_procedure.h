// A procedure of a module already loaded, as the type the caller names it by (Windows).
#pragma once

#include <windows.h>

#include <cstring>

namespace kelvix::testing {

// MODULE's export NAME as a PROCEDURE; null when MODULE is null or has no such export.
template <class Procedure>
Procedure moduleProcedure(HMODULE module, const char* name) {
    const FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof found);
    if (found != nullptr) std::memcpy(&procedure, &found, sizeof procedure);
    return procedure;
}

}  // namespace kelvix::testing
