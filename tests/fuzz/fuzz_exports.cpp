// libFuzzer's entry: every input is a call sequence (call_sequence.h), played and checked twice.
// A failed check prints the sequence in its text spelling, ready to become a seed, and aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "call_sequence.h"
#include "sequence_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvix::testing;
    const CallSequence sequence = decodeSequence(data, size);
    const std::string failure = checkSequence(sequence);
    if (!failure.empty()) {
        std::fprintf(stderr, "\n%s\n--- the sequence, as a seed:\n%s---\n", failure.c_str(),
                     describeSequence(sequence).c_str());
        std::abort();
    }
    return 0;
}
