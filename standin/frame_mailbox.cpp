/*
 * Keeps one latest frame behind a lock: post overwrites it and take copies it out, so a frame
 * replaced before a take survives only in the counts.
 */
#include "frame_mailbox.h"

namespace standin {

bool FrameMailbox::post(const Board& board, const VirtualDevice& shown, double milliseconds) {
    const std::lock_guard<std::mutex> hold(lock_);
    // Same sizes every time: the copies reuse the storage they have.
    for (std::size_t i = 0; i < latest_.board.cells.size(); ++i) latest_.board.cells[i] = board.cells[i];
    latest_.shown = &shown;
    latest_.lastMilliseconds = milliseconds;
    ++latest_.frameCounts[shown.index];
    // Of three posts between two takes, the first returns true and the others false; take clears
    // the flag under the same lock.
    const bool wake = !woken_;
    woken_ = true;
    return wake;
}

void FrameMailbox::take(ViewFrames& out) {
    const std::lock_guard<std::mutex> hold(lock_);
    woken_ = false;
    for (std::size_t i = 0; i < out.board.cells.size(); ++i) out.board.cells[i] = latest_.board.cells[i];
    out.shown = latest_.shown;
    out.lastMilliseconds = latest_.lastMilliseconds;
    out.frameCounts = latest_.frameCounts;
}

std::array<std::uint64_t, virtualDevices.size()> FrameMailbox::frameCounts() {
    const std::lock_guard<std::mutex> hold(lock_);
    return latest_.frameCounts;
}

}  // namespace standin
