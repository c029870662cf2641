#include "binding/console_line.h"
#include "kelvix.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::LibraryExportScope;
using kelvix::platform::FloatingPointGuard;

// Past the wait, with another thread still inside (stuck in the SDK, most likely), each answers as
// it does when the SDK cannot do its part: Init failed, or UnInit did.
double KELVIX_CALL RAZER_INIT() {
    const LibraryExportScope scope;
    if (!scope.entered()) return library.session.razerInitRefused();
    return library.session.razerInit();
}
double KELVIX_CALL RAZER_FREE() {
    const LibraryExportScope scope;
    if (!scope.entered()) return library.session.razerFreeRefused();
    return library.session.razerFree();
}

// The header's version is the project's (the header's own test holds them together), so the DLL
// answers what the header it was built with says.
double KELVIX_CALL KELVIX_VERSION() {
    const FloatingPointGuard guard;
    return static_cast<double>(KELVIX_VERSION_NUMBER);
}

// A console game keeps Kelvix's lines off its own output with 0 and has them back with 1; any
// other value is a mistake that changes nothing, so that a game's stray number cannot silence it.
// A setting holds the library's lock, as RAZER_INIT does; past the wait it changes nothing either.
double KELVIX_CALL KELVIX_SET_CONSOLE(double on) {
    const LibraryExportScope scope(on);
    if (!scope.entered() || (on != 0.0 && on != 1.0)) return -1.0;
    kelvix::setConsoleLines(on == 1.0);
    return 0.0;
}
