// A plugin of a game that still frees the SDK and adds an effect from its own DLL_PROCESS_DETACH as
// the process ends, through the kelvix.dll the game loaded before it: its detach comes first.
#include <windows.h>

#include "module_procedure.h"

namespace {

using NoArguments = double(__cdecl*)();
using StaticColour = double(__cdecl*)(double red, double green, double blue, double priority);

using kelvix::testing::moduleProcedure;

}  // namespace

extern "C" {

// For the game to load it by; does nothing.
int __cdecl EXIT_PLUGIN_START() { return 1; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH || reserved == nullptr) return TRUE;
    const HMODULE kelvix = GetModuleHandleA("kelvix.dll");
    if (const auto razerFree = moduleProcedure<NoArguments>(kelvix, "RAZER_FREE")) razerFree();
    if (const auto add = moduleProcedure<StaticColour>(kelvix, "KEYBOARD_ADD_STATIC_EFFECT")) add(1, 2, 3, 0);
    return TRUE;
}

}  // extern "C"
