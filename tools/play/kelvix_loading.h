// Loading kelvix.dll as a game does: the one part of the player that knows its OS
// (windows_kelvix_loading.cpp, posix_kelvix_loading.cpp).
#pragma once

#include <string>

#include "platform/platform.h"

namespace play {

struct LoadedKelvix {
    kelvix::platform::ModuleHandle module = nullptr;
    std::string failure;  // when MODULE is null: why, in one line for the player to print
};

// Loads Kelvix from the player's own folder, where a game keeps it (or from the system folder).
LoadedKelvix loadKelvix();

}  // namespace play
