/*
 * Pairs each cycle's name with its Kelvix and ideal functions in one static table, so the returned
 * reference stays valid while benchmarks run.
 */
#include "cycles.h"

namespace bench {

const std::array<Cycle, 6>& cycles() {
    static const std::array<Cycle, 6> table = {{
        {"keyboard", &kelvixKeyboardCycle, &idealKeyboardCycle},
        {"mouse", &kelvixMouseCycle, &idealMouseCycle},
        {"mousepad", &kelvixMousepadCycle, &idealMousepadCycle},
        {"headset", &kelvixHeadsetCycle, &idealHeadsetCycle},
        {"frame", &kelvixGameFrame, &idealGameFrame},
        {"keys", &kelvixKeysCycle, &idealKeysCycle},
    }};
    return table;
}

}  // namespace bench
