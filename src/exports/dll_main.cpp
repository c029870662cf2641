// The DLL's entry point. All set-up happens in static initialisation, before the loader calls this;
// what attaching and detaching do is the library's lifetime (library/lifetime.h).
#include <windows.h>

#include "library/lifetime.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) kelvix::libraryAttached(module);
    if (reason == DLL_PROCESS_DETACH) kelvix::libraryDetached(module, reserved != nullptr);
    return TRUE;
}
