// The DLL's entry point. All set-up happens in static initialisation, before the loader calls this.
// FreeLibrary gives back everything Kelvix holds. At process termination (DLL_PROCESS_DETACH with a
// non-null reserved argument) nothing is given back: the heap goes with the process, and a module
// detached after Kelvix may still call an export, which must not write into freed memory.
#include <windows.h>

#include "library/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    if (reserved == nullptr)
        kelvix::releaseLibrary();
    else
        kelvix::library.sender.processEnding();
    return TRUE;
}
