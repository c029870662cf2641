// The checked DLL's entry point: the shipped one's, and before it the checks' last lines, which come
// at FreeLibrary and as the process ends alike, without a lock: a thread ended inside a check or a
// line holds whatever it held for good. As in the shipped DLL, only FreeLibrary gives back what
// Kelvix and its checks hold: at process termination a module detached later may still call.
#include <windows.h>

#include "checked/checked_calls.h"
#include "library/library.h"
#include "platform/bounded_lock.h"
#include "platform/runtime_unload.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) kelvix::platform::releaseLoadingThreadRecord(module);
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    if (reserved != nullptr) kelvix::platform::locksStandAside.store(true, std::memory_order_relaxed);
    kelvix::checked::reportUnloading(reserved != nullptr);
    if (reserved == nullptr) {
        kelvix::releaseLibrary();
        kelvix::checked::releaseChecks();
        kelvix::platform::releaseRuntimeAtUnload(module);
    } else {
        kelvix::library.sender.processEnding();
    }
    return TRUE;
}
