#include "binding/console_line.h"
#include "library/library.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

double KELVIX_CALL RAZER_INIT() {
    const FloatingPointGuard guard;
    return library.binding.razerInit();
}
double KELVIX_CALL RAZER_FREE() {
    const FloatingPointGuard guard;
    return library.binding.razerFree();
}

// The header's version is the project's (the header's own test holds them together), so the DLL
// answers what the header it was built with says.
double KELVIX_CALL KELVIX_VERSION() {
    const FloatingPointGuard guard;
    return static_cast<double>(KELVIX_VERSION_NUMBER);
}

// A console game keeps Kelvix's lines off its own output with 0 and has them back with 1; any
// other value is a mistake that changes nothing, so that a game's stray number cannot silence it.
double KELVIX_CALL KELVIX_SET_CONSOLE(double on) {
    const FloatingPointGuard guard;
    if (on != 0.0 && on != 1.0) return -1.0;
    kelvix::setConsoleLines(on == 1.0);
    return 0.0;
}
