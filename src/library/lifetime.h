// What Kelvix does as its DLL is attached and detached, written once for the shipped and the
// checked entry point.
#pragma once

#include "platform/platform.h"

namespace kelvix {

// DLL_PROCESS_ATTACH of MODULE, once its static objects are made.
void libraryAttached(platform::ModuleHandle module) noexcept;

// DLL_PROCESS_DETACH of MODULE. FreeLibrary (PROCESS_ENDING false) gives back everything Kelvix
// holds, and what the runtime linked into it would keep of each load, so that a game may load and
// free Kelvix without end; RELEASE_MORE, when given, gives back what the caller keeps beside it.
// As the process ends nothing is given back: the heap goes with the process, and a module detached
// after Kelvix may still call an export, which must find everything whole; from then on no export
// locks or waits (platform/process_end.h).
void libraryDetached(platform::ModuleHandle module, bool processEnding, void (*releaseMore)() noexcept = nullptr) noexcept;

}  // namespace kelvix
