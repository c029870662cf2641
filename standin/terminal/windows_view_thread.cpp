#include <windows.h>

#include "view_thread.h"

namespace standin {

struct ViewThread::Running {
    void (*body)(void*) = nullptr;
    void* context = nullptr;
    HMODULE module = nullptr;
    HANDLE thread = nullptr;
};

namespace {

// The thread reads what it needs as it starts: the next start() comes only after this body ended.
DWORD WINAPI threadMain(LPVOID parameter) {
    const auto& running = *static_cast<const ViewThread::Running*>(parameter);
    const HMODULE module = running.module;
    void (*const body)(void*) = running.body;
    void* const context = running.context;
    body(context);
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

ViewThread::ViewThread() : running_(std::make_unique<Running>()) {}

ViewThread::~ViewThread() { finish(); }

bool ViewThread::start(void (*body)(void*), void* context) {
    finish();
    Running& running = *running_;
    running.body = body;
    running.context = context;
    // Never waits for the new thread: the game may be calling from a DllMain, where it cannot start.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&threadMain),
                            &running.module))
        return false;
    running.thread = CreateThread(nullptr, 0, threadMain, &running, 0, nullptr);
    if (running.thread == nullptr) FreeLibrary(running.module);
    return running.thread != nullptr;
}

bool ViewThread::ended() const {
    return running_->thread == nullptr || WaitForSingleObject(running_->thread, 0) == WAIT_OBJECT_0;
}

bool ViewThread::beginsAtOnce() { return false; }

void ViewThread::abandon() { finish(); }

void ViewThread::finish() {
    if (running_->thread != nullptr) CloseHandle(running_->thread);
    running_->thread = nullptr;
}

}  // namespace standin
