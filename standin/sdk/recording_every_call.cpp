// The stand-in linked into a test records every call from the start, for the test to read back.
#include "recorder.h"

namespace standin {

extern const Recording startingRecording = Recording::everyCall;

}  // namespace standin
