// The terminal view drawn on a thread of its own, as the window is: the game's display only
// copies its frame into a mailbox, and a slow terminal (a pseudo-terminal under wine, a remote
// one) makes the view skip frames instead of holding the game, or garbling the picture.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "frame_mailbox.h"
#include "terminal_view.h"
#include "view_thread.h"

namespace standin {

class TerminalDrawer {
public:
    // SCREEN_LINES: how many lines the terminal shows, 0 when unknown.
    explicit TerminalDrawer(std::size_t screenLines);
    // Draws what waits and gives the terminal back to the game.
    ~TerminalDrawer();
    TerminalDrawer(const TerminalDrawer&) = delete;
    TerminalDrawer& operator=(const TerminalDrawer&) = delete;

    // From the game's thread: BOARD, just changed on SHOWN, to be drawn. Starts the drawing
    // thread when it is not running.
    void show(const Board& board, const VirtualDevice& shown, double milliseconds);

    // Draws what waits, then ends the drawing thread (at UnInit), waiting at most two seconds;
    // a later frame starts another.
    void stop();

private:
    static void draw(void* self);
    void drawUntilStopped();
    void drawLatest();

    FrameMailbox frames_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool running_ = false;   // a drawing thread was started and not stopped
    bool started_ = false;   // it has begun
    bool stopping_ = false;  // it is to end once it has drawn what waits
    bool waiting_ = false;   // frames wait to be drawn
    bool ended_ = false;     // it has drawn its last
    TerminalView view_;      // the drawing thread's while it runs
    ViewFrames drawn_;
    ViewThread thread_;
};

}  // namespace standin
