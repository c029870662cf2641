// What the statically linked C and C++ runtime keeps of a DLL that is unloaded while the process
// goes on, given back. Windows only: a shared object's runtime is the process's own.
#pragma once

#include "platform/platform.h"

namespace kelvix::platform {

// Called from the DLL's DLL_PROCESS_DETACH when FreeLibrary unloads MODULE (never as the process
// ends), on the thread that unloads it. The runtime's threads library made a record of this
// thread, with two handles, under a TLS index of its own, the first time it was asked (the
// exception tables' registration does, as the DLL loads), and its C++ part an emergency pool for
// exceptions; neither has a step of its own at unload, so each load of the DLL would keep them.
// Gives back the record and its handles as if this thread ended, then the TLS index the runtime
// kept them under, then the pool. Another thread that asked for a record after the load (the
// checked build's checks do) and still runs keeps it, two handles and a few hundred bytes, for
// good: the index is gone either way.
void releaseRuntimeAtUnload(ModuleHandle module) noexcept;

// Called from the DLL's DLL_PROCESS_ATTACH, once its static objects are made: lets the record that
// loading made of the loading thread go, as if that thread ended, so that a DLL freed by another
// thread leaves none behind. A record is made again if the thread asks for one later.
void releaseLoadingThreadRecord(ModuleHandle module) noexcept;

}  // namespace kelvix::platform
