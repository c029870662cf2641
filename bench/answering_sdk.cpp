// The benchmarks' SDK: the stand-in, whose procedures here only answer, at once, so that what a
// benchmark measures is Kelvix alone. Built as RzChromaSDK.dll beside the benchmark programs,
// where Kelvix looks for the SDK first.
#include "sdk/recorder.h"

namespace standin {

extern const Recording startingRecording = Recording::nothing;

}  // namespace standin
