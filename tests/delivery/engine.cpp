// An engine's DLL as a game links it: it imports kelvix.dll through its import library, lights the
// keyboard and the mouse from render threads of its own, and frees the SDK from a static
// destructor, which runs as the game ends, before Kelvix is detached and after the exit has ended
// every other thread, Kelvix's sending thread among them.
#include <windows.h>

#include <cstdint>

#include "kelvix.h"

namespace {

struct Engine {
    ~Engine() { RAZER_FREE(); }
} engine;

DWORD WINAPI renderKeyboard(void*) {
    for (std::uint32_t frame = 0;; ++frame) {
        KEYBOARD_ADD_STATIC_EFFECT(frame % 256, 0, 0, 0);
        KEYBOARD_DISPLAY_EFFECT();
        KEYBOARD_EFFECT_END();
    }
}

DWORD WINAPI renderMouse(void*) {
    for (std::uint32_t frame = 0;; ++frame) {
        MOUSE_ADD_STATIC_EFFECT(0, frame % 256, 0, 0);
        MOUSE_DISPLAY_EFFECT();
        MOUSE_EFFECT_END();
    }
}

}  // namespace

// Starts the lighting in MODE (KELVIX_SET_DELIVERY's), and RENDER_THREADS threads (0 to 2) that
// display flat out; 0 once the devices are up.
extern "C" __declspec(dllexport) int EngineStart(int mode, int renderThreads) {
    KELVIX_SET_DELIVERY(mode);
    const double started = RAZER_INIT();
    if (mode == 1) {
        for (int tries = 0; KELVIX_STATUS() != 0.0; ++tries) {
            if (tries == 1000) return 1;
            Sleep(5);
        }
    } else if (started != 0.0) {
        return 1;
    }
    LPTHREAD_START_ROUTINE bodies[] = {&renderKeyboard, &renderMouse};
    for (int thread = 0; thread < renderThreads && thread < 2; ++thread) {
        HANDLE handle = CreateThread(nullptr, 0, bodies[thread], nullptr, 0, nullptr);
        if (handle == nullptr) return 1;
        CloseHandle(handle);
    }
    Sleep(50);
    return 0;
}
