// A plugin as some games load them: a DLL that lights the devices through kelvix.dll and sets the
// SDK free from its own DllMain as it is unloaded, the loader lock held.
//   play_frames(FRAMES): loads kelvix.dll, RAZER_INIT, FRAMES frames on every device.
// When the plugin is unloaded it calls RAZER_FREE and prints "RAZER_FREE in DllMain = RESULT".
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using Export0 = double(__cdecl*)();
using Export4 = double(__cdecl*)(double, double, double, double);

HMODULE kelvix = nullptr;

template <typename Procedure>
Procedure find(const char* name) {
    return reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(kelvix, name)));
}

}  // namespace

extern "C" __declspec(dllexport) int play_frames(int frames) {
    kelvix = LoadLibraryA("kelvix.dll");
    if (kelvix == nullptr) return 3;
    std::printf("RAZER_INIT = %g\n", find<Export0>("RAZER_INIT")());
    for (int n = 1; n <= frames; ++n)
        for (const char* device : {"KEYBOARD", "MOUSE", "MOUSEPAD", "HEADSET"}) {
            find<Export4>((std::string(device) + "_ADD_STATIC_EFFECT").c_str())(n * 40 % 256, 200, 30, 0);
            find<Export0>((std::string(device) + "_DISPLAY_EFFECT").c_str())();
            find<Export0>((std::string(device) + "_EFFECT_END").c_str())();
        }
    std::fflush(stdout);
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Unloaded by FreeLibrary, not at the process's end: the window's thread still runs.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr && kelvix != nullptr) {
        std::printf("RAZER_FREE in DllMain = %g\n", find<Export0>("RAZER_FREE")());
        std::fflush(stdout);
    }
    return TRUE;
}
