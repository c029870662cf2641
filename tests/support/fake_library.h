// What a test's stand-in for the OS loader offers Kelvix: whether RzChromaSDK.dll is there, which
// procedure it lacks, and which functions answer to the procedure names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "binding/chroma_binding.h"
#include "text_lines.h"  // linesOf, for the console a test catches

namespace kelvix::testing {

// One address for each of sdkProcedureNames, in the same order.
using SdkProcedures = std::array<platform::ProcedureAddress, sdkProcedureNames.size()>;

// A procedure as the OS loader hands it out.
template <class Procedure>
platform::ProcedureAddress procedureAddress(Procedure procedure) {
    return reinterpret_cast<platform::ProcedureAddress>(procedure);
}

// The stand-in SDK of standin/, linked into the test.
SdkProcedures standinProcedures();

struct FakeLibrary {
    static inline bool present = true;
    static inline std::string missing;              // a procedure name the library lacks, or empty
    static inline std::vector<std::string> lookedUp;  // every name the binding asked for, in order
    static inline SdkProcedures procedures{};       // all null until a test chooses (standinProcedures())

    static ModuleLoader loader();
};

}  // namespace kelvix::testing
