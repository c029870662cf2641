#include "exports/exports.h"
#include "exports/library.h"

using kelvix::library;

KELVIX_EXPORT RAZER_INIT() { return library.binding.razerInit(); }
KELVIX_EXPORT RAZER_FREE() { return library.binding.razerFree(); }
