// Names of the SDK result codes that are worth a console line.
#pragma once

#include "interface/sdk_procedures.h"

namespace kelvix {

// The name of CODE ("RZRESULT_INVALID_PARAMETER"), or null for success and unknown codes.
const char* resultCodeName(SdkResult code) noexcept;

// Writes the name of CODE as one line; writes nothing when it has no name.
void printResultCode(SdkResult code) noexcept;

}  // namespace kelvix
