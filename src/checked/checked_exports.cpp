// The checked build's exports, one for each entry of the export table: kelvix_checked_NAME, which
// the checked DLL's .def exports as NAME, checks the call and runs the shipped NAME inside it.
#include "checked/checked_calls.h"
#include "checked/export_roles.h"
#include "kelvix.h"

// The arguments as a list of values, and the same list read back out of an array.
#define KELVIX_CHECKED_VALUES(count, arguments) KELVIX_CHECKED_VALUES_##count arguments
#define KELVIX_CHECKED_VALUES_0() 0.0
#define KELVIX_CHECKED_VALUES_1(a) a
#define KELVIX_CHECKED_VALUES_2(a, b) a, b
#define KELVIX_CHECKED_VALUES_3(a, b, c) a, b, c
#define KELVIX_CHECKED_VALUES_4(a, b, c, d) a, b, c, d
#define KELVIX_CHECKED_VALUES_5(a, b, c, d, e) a, b, c, d, e
#define KELVIX_CHECKED_VALUES_6(a, b, c, d, e, f) a, b, c, d, e, f
#define KELVIX_CHECKED_READ(count) KELVIX_CHECKED_READ_##count
#define KELVIX_CHECKED_READ_0
#define KELVIX_CHECKED_READ_1 v[0]
#define KELVIX_CHECKED_READ_2 v[0], v[1]
#define KELVIX_CHECKED_READ_3 v[0], v[1], v[2]
#define KELVIX_CHECKED_READ_4 v[0], v[1], v[2], v[3]
#define KELVIX_CHECKED_READ_5 v[0], v[1], v[2], v[3], v[4]
#define KELVIX_CHECKED_READ_6 v[0], v[1], v[2], v[3], v[4], v[5]

#define KELVIX_CHECKED_EXPORT(name, count, arguments)                                                        \
    extern "C" double KELVIX_CALL kelvix_checked_##name(KELVIX_EXPORT_PARAMETERS(count, arguments)) {       \
        constexpr std::size_t index = kelvix::checked::exportIndex(#name);                                    \
        const double values[] = {KELVIX_CHECKED_VALUES(count, arguments)};                                    \
        return kelvix::checked::checkedCall(index, values, []([[maybe_unused]] const double* v) noexcept {  \
            return name(KELVIX_CHECKED_READ(count));                                                          \
        });                                                                                                   \
    }
KELVIX_EXPORT_TABLE(KELVIX_CHECKED_EXPORT)
