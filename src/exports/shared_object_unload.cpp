// A shared object's unload, by dlclose, gives back everything Kelvix holds, as FreeLibrary does
// for the DLL.
#include "library/library.h"

namespace {

[[gnu::destructor]] void unloadKelvix() { kelvix::releaseLibrary(); }

}  // namespace
