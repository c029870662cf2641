// The stand-in as a game loads it keeps only what its logs and views need: a game may display for
// hours, and a list of every call would grow with every frame.
#include "recorder.h"

namespace standin {

extern const Recording startingRecording = Recording::logsAndViews;

}  // namespace standin
