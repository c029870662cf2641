#include "cycles.h"

namespace bench {

const std::array<Cycle, 5>& cycles() {
    static const std::array<Cycle, 5> table = {{
        {"keyboard", &kelvixKeyboardCycle, &idealKeyboardCycle},
        {"mouse", &kelvixMouseCycle, &idealMouseCycle},
        {"mousepad", &kelvixMousepadCycle, &idealMousepadCycle},
        {"headset", &kelvixHeadsetCycle, &idealHeadsetCycle},
        {"frame", &kelvixGameFrame, &idealGameFrame},
    }};
    return table;
}

}  // namespace bench
