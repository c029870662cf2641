#include "uncounted_standin.h"

#include "counting_allocator.h"
#include "standin_procedures.h"

namespace kelvix::testing {

SdkProcedures uncountedStandinProcedures() { return standinProceduresGuardedBy<UncountedAllocations>(); }

}  // namespace kelvix::testing
