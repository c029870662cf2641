#include "binding/console_line.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::platform::FloatingPointGuard;

// A console game keeps Kelvix's lines off its own output with 0 and has them back with 1; any
// other value is a mistake that changes nothing, so that a game's stray number cannot silence it.
double KELVIX_CALL KELVIX_SET_CONSOLE(double on) {
    const FloatingPointGuard guard;
    if (on != 0.0 && on != 1.0) return -1.0;
    kelvix::setConsoleLines(on == 1.0);
    return 0.0;
}
