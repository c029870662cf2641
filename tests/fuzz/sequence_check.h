// Plays a call sequence through Kelvix's real exports against the stand-in SDK, and checks after
// every call what a game and its devices rely on:
//   - every result, console line and SDK call is the one the binding's state calls for;
//   - a display paints the listed effects in list order over the last frame and sends exactly that;
//   - each new effect writes only its own cells, writes every cell it must, and paints the same
//     colours each time whatever the frame held, without allocating;
//   - an ADD puts its effect behind every listed effect of lower or equal priority, and under
//     out of memory leaves the list as it was;
//   - nothing but a display changes a frame, and nothing but ADD allocates;
//   - no exception leaves an export;
//   - the load and every call leave the game's floating-point settings exactly as they were, and
//     the frames, lines and results are the same in any settings (the model computes in its own).
// Writes outside a frame and leaks are the sanitizers' to find.
#pragma once

#include <cstdint>
#include <string>

#include "call_sequence.h"

namespace kelvix::testing {

struct SequenceOutcome {
    std::string failure;        // empty when every check held
    std::uint64_t fingerprint;  // of all the game and the SDK saw: two plays of one input must agree
};

// Plays SEQUENCE from a freshly loaded Kelvix and leaves Kelvix holding nothing afterwards.
SequenceOutcome playSequence(const CallSequence& sequence);

// Plays SEQUENCE twice, the second time with the heap laid out differently: equal inputs must
// give equal frames, lines and results. Returns the first failure, or an empty string.
std::string checkSequence(const CallSequence& sequence);

}  // namespace kelvix::testing
