#include "library/library.h"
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

// The header's version is the project's (the header's own test holds them together), so the DLL
// answers what the header it was built with says.
double KELVIX_CALL KELVIX_VERSION() {
    const FloatingPointGuard guard;
    return static_cast<double>(KELVIX_VERSION_NUMBER);
}
