// A program that drives the SDK stand-in itself, as a tool that talks to the SDK directly may:
// it shows a frame in the window, sets the SDK free and unloads the library. The window's class
// must go before the library does: a class left behind keeps a window procedure in code that is
// gone, for whatever is loaded at that address next.
//   unload_standin FOLDER: waits up to a minute for FOLDER/map.txt (the window is drawn), then
//   prints what the unload left behind; exit code 0 when the library went and its class with it.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct EffectId {
    unsigned char bytes[16];
};

using Call0 = std::int32_t(__cdecl*)();
using Create = std::int32_t(__cdecl*)(std::int32_t, void*, EffectId*);
using Set = std::int32_t(__cdecl*)(EffectId);

template <typename Procedure>
Procedure find(HMODULE library, const char* name) {
    return reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool waitFor(bool (*done)(const std::string&), const std::string& what, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (done(what)) return true;
        Sleep(20);
    }
    return done(what);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool unloaded(const std::string& name) { return GetModuleHandleA(name.c_str()) == nullptr; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string library = sizeof(void*) == 8 ? "RzChromaSDK64.dll" : "RzChromaSDK.dll";
    const HMODULE sdk = LoadLibraryA(library.c_str());
    if (sdk == nullptr) {
        std::printf("%s could not be loaded\n", library.c_str());
        return 3;
    }
    const auto init = find<Call0>(sdk, "Init");
    const auto unInit = find<Call0>(sdk, "UnInit");
    const auto createHeadsetEffect = find<Create>(sdk, "CreateHeadsetEffect");
    const auto setEffect = find<Set>(sdk, "SetEffect");
    if (init == nullptr || unInit == nullptr || createHeadsetEffect == nullptr || setEffect == nullptr) return 3;

    std::printf("Init = %d\n", static_cast<int>(init()));
    std::uint32_t cells[5] = {0x0000FF00u, 0x0000FF00u, 0x0000FF00u, 0x0000FF00u, 0x0000FF00u};
    EffectId id{};
    constexpr std::int32_t customEffect = 2;
    if (createHeadsetEffect(customEffect, cells, &id) != 0 || setEffect(id) != 0) return 3;
    if (!waitFor(exists, std::string(argv[1]) + "\\map.txt", 60000)) {
        std::printf("the window was not drawn\n");
        return 3;
    }
    std::printf("UnInit = %d\n", static_cast<int>(unInit()));
    FreeLibrary(sdk);
    // The window's thread holds the library until it has ended.
    if (!waitFor(unloaded, library, 20000)) {
        std::printf("%s stayed loaded\n", library.c_str());
        return 1;
    }
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    const bool classLeft = GetClassInfoExA(reinterpret_cast<HINSTANCE>(sdk), "KelvixVirtualDevices", &info) != FALSE;
    std::printf("unloaded, %s\n", classLeft ? "its window class left behind" : "its window class gone");
    std::fflush(stdout);
    return classLeft ? 1 : 0;
}
