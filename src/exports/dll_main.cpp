// The DLL's entry point. All set-up happens in static initialisation, before the loader calls this.
// FreeLibrary gives back everything Kelvix holds, and what the runtime linked into it would keep of
// each load (platform/runtime_unload.h), so that a game may load and free Kelvix without end. At process termination (DLL_PROCESS_DETACH with a
// non-null reserved argument) nothing is given back: the heap goes with the process, and a module
// detached after Kelvix may still call an export, which must not write into freed memory, nor wait
// for a lock that a thread ended by the exit still holds: from then on the exports take none.
#include <windows.h>

#include "library/library.h"
#include "platform/bounded_lock.h"
#include "platform/runtime_unload.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) kelvix::platform::releaseLoadingThreadRecord(module);
    if (reason != DLL_PROCESS_DETACH) return TRUE;
    if (reserved != nullptr) {
        kelvix::platform::locksStandAside.store(true, std::memory_order_relaxed);
        kelvix::library.sender.processEnding();
    } else {
        kelvix::releaseLibrary();
        kelvix::platform::releaseRuntimeAtUnload(module);
    }
    return TRUE;
}
