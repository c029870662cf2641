/*
 * Holds the one library and destroys it in place, which must happen only once.
 */
#include "exports/library.h"

#include <memory>

namespace kelvix {

LibraryHolder libraryHolder;

void releaseLibrary() noexcept { std::destroy_at(&libraryHolder.library); }

}  // namespace kelvix
