#include "kelvix.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::LibraryExportScope;
using kelvix::platform::FloatingPointGuard;

// A setting holds the library's lock, as RAZER_INIT does (its waits for the sending thread are
// bounded); past the lock's wait it changes nothing.
double KELVIX_CALL KELVIX_SET_DELIVERY(double mode) {
    const LibraryExportScope scope(mode);
    if (!scope.entered()) return -1.0;
    return library.session.setDelivery(mode);
}

// The two status exports read atomic numbers and take no lock: a game's settings screen may ask
// while another of its threads is inside a display stuck in the SDK, and gets its answer at once.
double KELVIX_CALL KELVIX_DEVICE_RESULT(double device) {
    const FloatingPointGuard guard(device);
    // Exactly 0, 1, 2 or 3: the number of a device, not a value to truncate.
    for (std::size_t index = 0; index < kelvix::deviceCount; ++index)
        if (device == static_cast<double>(index)) return static_cast<double>(library.session.deviceStatus(index));
    return -1.0;
}

double KELVIX_CALL KELVIX_STATUS() {
    const FloatingPointGuard guard;
    return static_cast<double>(library.session.status());
}
