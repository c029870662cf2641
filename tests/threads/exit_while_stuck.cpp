// A game that ends while one of its threads is stuck inside the SDK, in the keyboard's display,
// holding the keyboard's lock: Windows ends that thread where it is, and the lock is never given
// back. A plugin that loaded Kelvix then calls it from its own detach (late_call_plugin.cpp): its
// late frames on every device and a RAZER_INIT must run as if no lock were held, for nothing may
// lock as the process ends. The plugin says so on standard output: "late calls: every heap whole"
// and "late calls: RAZER_INIT returned 0".
//   exit_while_stuck KELVIX_DLL
// The frame-checking SDK sits beside this program, where Kelvix looks for the SDK first.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "frame_check_sdk.h"
#include "module_procedure.h"

using kelvix::testing::moduleProcedure;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: exit_while_stuck KELVIX_DLL\n");
        return 2;
    }
    using Start = int(__cdecl*)(const char*);
    using InitLate = void(__cdecl*)();
    using Display = double(__cdecl*)();
    HMODULE plugin = LoadLibraryA("late_call_plugin.dll");
    const auto start = moduleProcedure<Start>(plugin, "PLUGIN_START");
    const auto initLate = moduleProcedure<InitLate>(plugin, "PLUGIN_INIT_LATE");
    if (start == nullptr || initLate == nullptr || start(argv[1]) != 1) {
        std::printf("the plugin could not load and play Kelvix\n");
        return 1;
    }
    initLate();
    const auto holdKeyboard = moduleProcedure<CheckedHoldKeyboardProcedure>(GetModuleHandleA(KELVIX_SDK_LIBRARY), "CheckedHoldKeyboard");
    const auto display = moduleProcedure<Display>(GetModuleHandleA(argv[1]), "KEYBOARD_DISPLAY_EFFECT");
    if (holdKeyboard == nullptr || display == nullptr) {
        std::printf("no frame-checking SDK beside the program, or no KEYBOARD_DISPLAY_EFFECT\n");
        return 1;
    }
    holdKeyboard(1);
    std::thread([display] { display(); }).detach();
    while (holdKeyboard(2) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("a display is stuck inside the SDK as the game ends\n");
    std::fflush(stdout);
    return 0;  // the process ends with the plugin and Kelvix loaded, and the display inside the SDK
}
