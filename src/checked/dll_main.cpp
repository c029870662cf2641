// The checked DLL's entry point: the shipped one's, and before it the checks' last lines, which come
// at FreeLibrary and as the process ends alike, without a lock: a thread ended inside a check or a
// line holds whatever it held for good. As in the shipped DLL, only FreeLibrary gives back what
// Kelvix and its checks hold: at process termination a module detached later may still call.
#include <windows.h>

#include "checked/checked_calls.h"
#include "library/lifetime.h"
#include "platform/process_end.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) kelvix::libraryAttached(module);
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    const bool processEnding = reserved != nullptr;
    if (processEnding) kelvix::platform::markProcessEnding(true);
    kelvix::checked::reportUnloading();
    kelvix::libraryDetached(module, processEnding, &kelvix::checked::releaseChecks);
    return TRUE;
}
