// A game's session as the fuzzer plays it: which SDK the process finds and the floating-point
// settings the game calls in, then export calls with any doubles, the SDK's answers changing
// between them, and memory running out during chosen calls.
//
// Two spellings of one sequence: the bytes libFuzzer mutates, and text for people (the seed corpus):
//   sdk bound                      # or: sdk absent, sdk without SetEffect
//   floating-point mxcsr 0xB9E2 x87-control 0x0472 x87-flags 0x20   # left out: the usual settings
//   answer create 1168             # what Init, UnInit or the create procedures answer from now on
//   out-of-memory 2                # during the next call, allocations fail from the 2nd on
//   KEYBOARD_ADD_STATIC_EFFECT 255 0 nan -1e300
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exports_under_test.h"

namespace kelvix::testing {

// What the process finds at load: no SDK, one lacking a procedure, or a complete one.
struct SdkPresence {
    enum class State { absent, incomplete, bound } state = State::bound;
    std::size_t missing = 0;  // incomplete: the index in sdkProcedureNames of the procedure it lacks
};

// The game's floating-point settings, in force at load and during every call: the MXCSR (masks,
// rounding, flush-to-zero, denormals-are-zero and flags), the x87 control word (masks, rounding,
// precision) and the x87 exception flags raised already, only ever of masked exceptions (an
// unmasked one would trap the game's own next x87 instruction).
struct GameFloatingPoint {
    std::uint32_t mxcsr = 0x1F80;
    std::uint16_t x87Control = 0x037F;
    std::uint16_t x87Flags = 0;

    bool operator==(const GameFloatingPoint&) const = default;
};

enum class SdkAnswer { init, unInit, create };

struct SequenceStep {
    enum class Kind { call, answer, outOfMemory } kind = Kind::call;
    const ExportUnderTest* target = nullptr;  // call
    ExportArguments arguments{};              // call: the first target->arity are passed
    SdkAnswer answer = SdkAnswer::init;       // answer
    std::int32_t code = 0;                    // answer
    std::int64_t firstFailing = 1;            // outOfMemory: for the next call only
};

struct CallSequence {
    SdkPresence sdk;
    GameFloatingPoint floatingPoint;
    std::vector<SequenceStep> steps;
};

// Any bytes are a sequence; a step cut short at the end is left out.
CallSequence decodeSequence(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> encodeSequence(const CallSequence& sequence);

// The text spelling. parseSequence names the first line that is wrong in ERROR.
std::string describeSequence(const CallSequence& sequence);
std::optional<CallSequence> parseSequence(const std::string& text, std::string& error);

// "255", "nan", "-0", "0x1p-1074": a double as the text spelling writes it, read back exactly.
std::string spellNumber(double value);

}  // namespace kelvix::testing
