// The virtual devices: a stand-in for the vendor's SDK that records every call it gets, with a copy
// of each frame, and answers with results a test chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// What the procedures answer. Read from the environment at the first call (KELVIX_STANDIN_INIT,
// KELVIX_STANDIN_UNINIT, KELVIX_STANDIN_CREATE), or set by a test.
struct Answers {
    std::int32_t init = 0;
    std::int32_t unInit = 0;
    std::int32_t create = 0;
};

struct Call {
    std::string procedure;           // "CreateKeyboardEffect", "SetEffect", ...
    std::int32_t effectType = 0;     // create procedures only
    std::vector<std::uint32_t> cells;  // create procedures: the frame as it was handed over
    std::uint32_t id = 0;            // the effect identifier made or handed back; 0 when invalid
    std::int32_t result = 0;

    // One line of the call log: "CreateKeyboardEffect(2, 000000FF*132) = 0, id 1".
    std::string describe() const;
};

Answers& answers();
const std::vector<Call>& calls();

// Forgets every call and sets the answers back to success, ignoring the environment from then on.
void reset();

// The serial number of a newly made effect, from 1; reset() starts again.
std::uint32_t newEffectSerial();

// Called by the procedures: keeps CALL, and writes it to the call log if one is asked for.
void record(Call call);

}  // namespace standin
