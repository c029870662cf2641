// The stand-in SDK behind procedures of exactly the types Kelvix calls, whose own allocations
// (the stand-in records every call) are not counted as Kelvix's and are never refused.
#pragma once

#include "fake_library.h"

namespace kelvix::testing {

SdkProcedures uncountedStandinProcedures();

}  // namespace kelvix::testing
