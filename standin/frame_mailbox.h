// The latest frames, handed from the game's thread to a view's own thread (the window's, the
// terminal view's). The game only ever copies a frame in under a short lock; the view takes the
// latest when it is ready, so a slow view skips frames and never holds the game's display.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "virtual_devices.h"

namespace standin {

// What a view draws: every device as its last frame left it, and how many frames each was sent.
struct ViewFrames {
    Board board;
    const VirtualDevice* shown = nullptr;  // the device of the latest frame; null before the first
    double lastMilliseconds = 0.0;
    std::array<std::uint64_t, virtualDevices.size()> frameCounts{};
};

class FrameMailbox {
public:
    // From the game's thread: BOARD becomes the latest, SHOWN's frame counted. True when the view
    // is to be woken: the first frame since it last took them (the frames after it until then need
    // no wake of their own, which can cost far more than the copy).
    bool post(const Board& board, const VirtualDevice& shown, double milliseconds);

    // From the view's thread: the latest frames into OUT, reusing its storage.
    void take(ViewFrames& out);

    // How many frames each device has been sent so far.
    std::array<std::uint64_t, virtualDevices.size()> frameCounts();

private:
    std::mutex lock_;
    ViewFrames latest_;
    bool woken_ = false;
};

}  // namespace standin
