#include "exports/library.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

double KELVIX_CALL RAZER_INIT() {
    const FloatingPointGuard guard;
    return library.sender.inBackground() ? library.sender.razerInit() : library.binding.razerInit();
}
double KELVIX_CALL RAZER_FREE() {
    const FloatingPointGuard guard;
    return library.sender.inBackground() ? library.sender.razerFree() : library.binding.razerFree();
}
