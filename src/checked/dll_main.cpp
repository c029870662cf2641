// The checked DLL's entry point: the shipped one's, and before it the checks' last lines, which come
// at FreeLibrary and as the process ends alike. As in the shipped DLL, only FreeLibrary gives back
// what Kelvix and its checks hold: at process termination a module detached later may still call.
#include <windows.h>

#include "checked/checked_calls.h"
#include "library/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    kelvix::checked::reportUnloading();
    if (reserved == nullptr) {
        kelvix::releaseLibrary();
        kelvix::checked::releaseChecks();
    } else {
        kelvix::library.sender.processEnding();
    }
    return TRUE;
}
