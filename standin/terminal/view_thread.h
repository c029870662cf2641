// A thread for one of the stand-in's views, which the game's display never waits for. On Windows
// it holds the stand-in's module while it runs, so that a game unloading the SDK (or Kelvix) does
// not take the thread's code away under it; it ends by itself once its body returns.
#pragma once

#include <memory>

namespace standin {

class ViewThread {
public:
    ViewThread();
    ~ViewThread();
    ViewThread(const ViewThread&) = delete;
    ViewThread& operator=(const ViewThread&) = delete;

    // Runs BODY(CONTEXT) on a new thread; false when none could be started.
    bool start(void (*body)(void*), void* context);

    // Once the body has said it is done: waits for the thread's end where that is safe (not on
    // Windows, where a DllMain may be calling: there the thread ends by itself).
    void finish();

    // False where a thread started may not begin until its starter returns (on Windows, while
    // the starter holds the loader lock in a DllMain): then it must not be waited for to begin.
    static bool beginsAtOnce();

    // Lets a thread that will not end soon go on by itself.
    void abandon();

    // True when no thread was started, or the one started has ended (on Windows, also when the
    // process is ending and has stopped it).
    bool ended() const;

    // What the thread needs, each system's own.
    struct Running;

private:
    std::unique_ptr<Running> running_;
};

}  // namespace standin
