// A game that loads window_plugin.dll, lets it play while the stand-in's window shows, and
// unloads it, so that the plugin's DllMain sets the SDK free.
//   plugin_host FOLDER: waits up to two minutes for FOLDER/map.txt (the window is drawn).
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const HMODULE plugin = LoadLibraryA("window_plugin.dll");
    if (plugin == nullptr) {
        std::printf("window_plugin.dll could not be loaded\n");
        return 3;
    }
    using Play = int(__cdecl*)(int);
    const auto play = reinterpret_cast<Play>(reinterpret_cast<void*>(GetProcAddress(plugin, "play_frames")));
    if (play == nullptr || play(3) != 0) return 3;
    const std::string map = std::string(argv[1]) + "\\map.txt";
    for (int waited = 0; waited < 6000 && GetFileAttributesA(map.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited)
        Sleep(20);
    FreeLibrary(plugin);
    std::printf("plugin unloaded\n");
    return 0;
}
