// A plugin of a game that still frees the SDK and adds an effect from its own DLL_PROCESS_DETACH as
// the process ends, through the kelvix.dll the game loaded before it: its detach comes first.
#include <windows.h>

#include <cstring>

namespace {

using NoArguments = double(__cdecl*)();
using StaticColour = double(__cdecl*)(double red, double green, double blue, double priority);

template <class Procedure>
Procedure find(HMODULE module, const char* name) {
    const FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof found);
    if (found != nullptr) std::memcpy(&procedure, &found, sizeof procedure);
    return procedure;
}

}  // namespace

extern "C" {

// For the game to load it by; does nothing.
int __cdecl EXIT_PLUGIN_START() { return 1; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH || reserved == nullptr) return TRUE;
    const HMODULE kelvix = GetModuleHandleA("kelvix.dll");
    if (const auto razerFree = find<NoArguments>(kelvix, "RAZER_FREE")) razerFree();
    if (const auto add = find<StaticColour>(kelvix, "KEYBOARD_ADD_STATIC_EFFECT")) add(1, 2, 3, 0);
    return TRUE;
}

}  // extern "C"
