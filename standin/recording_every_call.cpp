// The stand-in records every call from the start: its call log, frame log and views need them.
#include "recorder.h"

namespace standin {

extern const Recording startingRecording = Recording::everyCall;

}  // namespace standin
