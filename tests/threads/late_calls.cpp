// A game that loads a plugin, which loads Kelvix, and then ends: the plugin calls Kelvix from its
// own detach, after Kelvix's (late_call_plugin.cpp says what it checks and prints).
//   late_calls KELVIX_DLL
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: late_calls KELVIX_DLL\n");
        return 2;
    }
    HMODULE plugin = LoadLibraryA("late_call_plugin.dll");
    const FARPROC found = plugin != nullptr ? GetProcAddress(plugin, "PLUGIN_START") : nullptr;
    using Start = int(__cdecl*)(const char*);
    Start start = nullptr;
    static_assert(sizeof start == sizeof found);
    if (found != nullptr) std::memcpy(&start, &found, sizeof start);
    if (start == nullptr || start(argv[1]) != 1) {
        std::printf("the plugin could not load and play Kelvix\n");
        return 1;
    }
    std::fflush(stdout);
    return 0;  // the process ends with the plugin and Kelvix loaded
}
