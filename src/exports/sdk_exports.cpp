#include "exports/exports.h"
#include "exports/library.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

KELVIX_EXPORT RAZER_INIT() {
    const FloatingPointGuard guard;
    return library.binding.razerInit();
}
KELVIX_EXPORT RAZER_FREE() {
    const FloatingPointGuard guard;
    return library.binding.razerFree();
}
