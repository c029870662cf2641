#include "terminal_drawer.h"

#include <cstdio>

namespace standin {

TerminalDrawer::TerminalDrawer(std::size_t screenLines) : view_(screenLines) {}

TerminalDrawer::~TerminalDrawer() {
    // A process that ends without UnInit may already have stopped the thread where it stood,
    // holding the lock: then the terminal is left as it is.
    std::unique_lock<std::mutex> hold(lock_, std::try_to_lock);
    if (!hold.owns_lock()) return;
    if (running_ && !thread_.ended()) {
        hold.unlock();
        stop();
        hold.lock();
    }
    std::fputs(view_.release().c_str(), stdout);
    std::fflush(stdout);
}

void TerminalDrawer::show(const Board& board, const VirtualDevice& shown, double milliseconds) {
    const bool wake = frames_.post(board, shown, milliseconds);
    const std::lock_guard<std::mutex> hold(lock_);
    if (!running_) {
        stopping_ = false;
        ended_ = false;
        running_ = thread_.start(&TerminalDrawer::draw, this);
        if (!running_) {
            // No thread to be had: drawn here, as before there was one.
            drawLatest();
            return;
        }
    }
    if (wake) {
        waiting_ = true;
        changed_.notify_one();
    }
}

void TerminalDrawer::stop() {
    std::unique_lock<std::mutex> hold(lock_);
    if (!running_) return;
    stopping_ = true;
    changed_.notify_one();
    changed_.wait(hold, [this] { return ended_; });
    running_ = false;
    hold.unlock();
    thread_.finish();
}

void TerminalDrawer::draw(void* self) { static_cast<TerminalDrawer*>(self)->drawUntilStopped(); }

void TerminalDrawer::drawUntilStopped() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return waiting_ || stopping_; });
        if (!waiting_) break;
        waiting_ = false;
        hold.unlock();
        drawLatest();
        hold.lock();
    }
    ended_ = true;
    changed_.notify_all();
}

void TerminalDrawer::drawLatest() {
    frames_.take(drawn_);
    if (drawn_.shown == nullptr) return;
    std::fputs(view_.redraw(drawn_.board, *drawn_.shown, drawn_.lastMilliseconds).c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace standin
