// The frames of a preview: what all four devices show after each moment of the log.
//
// A game displays its devices one after the other, a fraction of a millisecond apart; those
// updates make one frame. A frame ends when a device that it already changed is shown again,
// or when an update comes more than mergeMilliseconds after the frame's first one.
#pragma once

#include <cstddef>
#include <vector>

#include "frame_log_reader.h"
#include "virtual_devices.h"

namespace preview {

struct BoardFrame {
    double milliseconds;  // of its first update
    standin::Board board;
    std::vector<const standin::VirtualDevice*> changed;  // the devices shown in this frame, in order
};

inline constexpr double defaultMergeMilliseconds = 10.0;

std::vector<BoardFrame> boardFrames(const std::vector<DeviceUpdate>& updates,
                                    double mergeMilliseconds = defaultMergeMilliseconds);

}  // namespace preview
