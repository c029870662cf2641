#include "terminal_drawer.h"

#include <chrono>

#include "terminal_setup.h"

namespace standin {

TerminalDrawer::TerminalDrawer(std::size_t screenLines) : view_(screenLines) {}

TerminalDrawer::~TerminalDrawer() {
    // A process that ends without UnInit may already have stopped the thread where it stood,
    // holding the lock: then the terminal is left as it is.
    std::unique_lock<std::mutex> hold(lock_, std::try_to_lock);
    if (!hold.owns_lock()) return;
    bool ended = !running_ || ended_ || thread_.ended();
    if (!ended) {
        hold.unlock();
        stop();
        hold.lock();
        ended = ended_;
    }
    hold.unlock();
    if (!ended) {
        // Stuck on a terminal that nobody reads: left to end with the process, the view as it is.
        thread_.abandon();
        return;
    }
    thread_.finish();
    writeWhole(view_.release());
}

void TerminalDrawer::show(const Board& board, const VirtualDevice& shown, double milliseconds) {
    const bool wake = frames_.post(board, shown, milliseconds);
    const std::lock_guard<std::mutex> hold(lock_);
    if (running_ && ended_) {
        // Stopped by UnInit and gone: a frame after it starts another.
        thread_.finish();
        running_ = false;
    }
    if (!running_) {
        stopping_ = false;
        started_ = false;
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
    if (!running_ || ended_) return;
    stopping_ = true;
    changed_.notify_one();
    // A thread that has not begun because a DllMain holds the loader lock draws what waits as it
    // begins, then ends. One stuck on a terminal that nobody reads is not waited for long.
    if (started_ || ViewThread::beginsAtOnce()) changed_.wait_for(hold, std::chrono::seconds(2), [this] { return ended_; });
}

void TerminalDrawer::draw(void* self) { static_cast<TerminalDrawer*>(self)->drawUntilStopped(); }

void TerminalDrawer::drawUntilStopped() {
    std::unique_lock<std::mutex> hold(lock_);
    started_ = true;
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
    writeWhole(view_.redraw(drawn_.board, *drawn_.shown, drawn_.lastMilliseconds));
}

}  // namespace standin
