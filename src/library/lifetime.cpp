/*
 * Splits detaching in two: an unload gives everything back, a process end only sets a flag.
 */
#include "library/lifetime.h"

#include "library/library.h"
#include "platform/process_end.h"
#include "platform/runtime_unload.h"

namespace kelvix {

void libraryAttached(platform::ModuleHandle module) noexcept { platform::releaseLoadingThreadRecord(module); }

void libraryDetached(platform::ModuleHandle module, bool processEnding, void (*releaseMore)() noexcept) noexcept {
    if (processEnding) {
        // From here takeContended stands aside instead of waiting for a lock whose holder is gone.
        platform::markProcessEnding(true);
        return;
    }
    releaseLibrary();
    if (releaseMore != nullptr) releaseMore();
    platform::releaseRuntimeAtUnload(module);
}

}  // namespace kelvix
