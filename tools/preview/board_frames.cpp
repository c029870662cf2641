/*
 * Folds the updates, in log order, into frames that each hold the whole board, so that a frame can
 * be drawn without the ones before it.
 */
#include "board_frames.h"

#include <algorithm>

namespace preview {

std::vector<BoardFrame> boardFrames(const std::vector<DeviceUpdate>& updates, double mergeMilliseconds) {
    std::vector<BoardFrame> frames;
    for (const DeviceUpdate& update : updates) {
        const bool joins = !frames.empty() &&
                           update.milliseconds - frames.back().milliseconds <= mergeMilliseconds &&
                           std::find(frames.back().changed.begin(), frames.back().changed.end(), update.device) ==
                               frames.back().changed.end();
        if (!joins) {
            // The new frame starts as a copy of the last board, so devices that it does not change
            // keep their cells.
            BoardFrame next{update.milliseconds, frames.empty() ? standin::Board{} : frames.back().board, {}};
            frames.push_back(std::move(next));
        }
        frames.back().board.cells[update.device->index] = update.cells;
        frames.back().changed.push_back(update.device);
    }
    return frames;
}

}  // namespace preview
