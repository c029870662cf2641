#include "library/library.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

double KELVIX_CALL KELVIX_SET_DELIVERY(double mode) {
    const FloatingPointGuard guard(mode);
    return library.sender.setDelivery(mode);
}

double KELVIX_CALL KELVIX_DEVICE_RESULT(double device) {
    const FloatingPointGuard guard(device);
    // Exactly 0, 1, 2 or 3: the number of a device, not a value to truncate.
    for (std::size_t index = 0; index < kelvix::deviceCount; ++index)
        if (device == static_cast<double>(index)) return static_cast<double>(library.binding.deviceResult(index));
    return -1.0;
}
