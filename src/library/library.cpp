/*
 * Builds the Library at load and destroys it on request, lists first, binding last.
 */
#include "library/library.h"

#include <memory>

namespace kelvix {

NeverDestroyed<Library> libraryHolder;

void releaseLibrary() noexcept { std::destroy_at(&libraryHolder.value); }

}  // namespace kelvix
