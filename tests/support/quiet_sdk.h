// An SDK that allocates nothing and keeps little: what each procedure answers, how often it was
// called and the last frame of each device. For measuring Kelvix's own allocations and for long runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/colour.h"
#include "exports_under_test.h"
#include "fake_library.h"

namespace kelvix::testing::quiet_sdk {

struct Answers {
    std::int32_t init = 0;
    std::int32_t unInit = 0;
    std::int32_t create = 0;
};

inline Answers answers;

// The eight procedures, for FakeLibrary::procedures.
SdkProcedures procedures();

// Forgets the counts and frames and answers success again.
void reset();

// How many effects were shown (SetEffect) since the last reset.
std::size_t effectsShown();

// The cells last handed to DEVICE's create procedure (empty when none were).
std::vector<Colour> lastFrame(Device device);

}  // namespace kelvix::testing::quiet_sdk
