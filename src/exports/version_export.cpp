#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::platform::FloatingPointGuard;

// The header's version is the project's (the header's own test holds them together), so the DLL
// answers what the header it was built with says.
double KELVIX_CALL KELVIX_VERSION() {
    const FloatingPointGuard guard;
    return static_cast<double>(KELVIX_VERSION_NUMBER);
}
