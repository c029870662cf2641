#include <system_error>
#include <thread>

#include "view_thread.h"

namespace standin {

struct ViewThread::Running {
    std::thread thread;
};

ViewThread::ViewThread() : running_(std::make_unique<Running>()) {}

ViewThread::~ViewThread() { finish(); }

bool ViewThread::start(void (*body)(void*), void* context) {
    finish();
    try {
        running_->thread = std::thread(body, context);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Threads go on while a POSIX process runs its exit handlers: a running one is running.
bool ViewThread::ended() const { return !running_->thread.joinable(); }

bool ViewThread::beginsAtOnce() { return true; }

void ViewThread::abandon() {
    if (running_->thread.joinable()) running_->thread.detach();
}

void ViewThread::finish() {
    if (running_->thread.joinable()) running_->thread.join();
}

}  // namespace standin
