// The eight procedures that Kelvix looks up in the SDK library, as the stand-in provides them:
// declared from the one list, under the very types Kelvix calls them through.
#pragma once

#include <type_traits>

#include "sdk_procedures.h"

extern "C" {
#define STANDIN_DECLARE_PROCEDURE(name, Procedure) std::remove_pointer_t<kelvix::Procedure> name;
KELVIX_SDK_PROCEDURES(STANDIN_DECLARE_PROCEDURE)
#undef STANDIN_DECLARE_PROCEDURE
}
