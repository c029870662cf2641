#include "kelvix_loading.h"

#include <dlfcn.h>

namespace play {

LoadedKelvix loadKelvix() {
    const std::string fileName = kelvix::platform::sharedLibraryFileName("kelvix");
    if (kelvix::platform::ModuleHandle module = kelvix::platform::loadLibrarySafely(fileName.c_str())) return {module, {}};
    // The loader tried the player's folder and then each PATH folder: the last reason names the last of them.
    const char* reason = dlerror();
    return {nullptr, fileName + " could not be loaded from the player's folder or PATH" +
                         (reason != nullptr ? std::string(" (last: ") + reason + ")" : std::string())};
}

}  // namespace play
