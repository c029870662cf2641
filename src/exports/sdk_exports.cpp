#include "exports/export_scope.h"
#include "exports/library.h"
#include "kelvix.h"

using kelvix::library;
using kelvix::LibraryExportScope;

// Past the wait, with another thread still inside (stuck in the SDK, most likely), each answers as
// it does when the SDK cannot do its part: Init failed, or UnInit did.
double KELVIX_CALL RAZER_INIT() {
    const LibraryExportScope scope;
    return scope.entered() ? library.binding.razerInit() : library.binding.razerInitRefused();
}
double KELVIX_CALL RAZER_FREE() {
    const LibraryExportScope scope;
    return scope.entered() ? library.binding.razerFree() : library.binding.razerFreeRefused();
}
