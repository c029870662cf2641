// A DLL of Kelvix's build and statically linked runtime with none of Kelvix in it. It can throw and
// catch an exception and write a line, as Kelvix does when an SDK lacks a procedure, so that it
// links the same parts of the runtime; like Kelvix with a complete SDK, it throws nothing when
// asked for nothing. What loading and unloading it costs the process is the runtime's part.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "kelvix.h"  // KELVIX_CALL

extern "C" double KELVIX_CALL RUNTIME_TOUCH(double fail) {
    if (fail == 0.0) return 1.0;
    try {
        throw std::runtime_error(std::string("Unable to load ") + "a procedure of the runtime's own");
    } catch (const std::exception& failure) {
        std::fputs(failure.what()[0] == 'U' ? "runtime touched\n" : "", stdout);
        std::fflush(stdout);
        return 1.0;
    }
}
