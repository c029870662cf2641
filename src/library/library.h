// Kelvix's process-wide state. Members are built in the order they are declared: the binding
// (which writes its status lines on stdout, ready before any constructor) before the four lists
// that display through it.
#pragma once

#include "binding/chroma_binding.h"
#include "delivery/sdk_session.h"
#include "library/device_lists.h"
#include "library/never_destroyed.h"

namespace kelvix {

struct Library {
    Library() noexcept = default;
    // Bound through LOADER rather than the OS: how tests give Kelvix a stand-in SDK.
    explicit Library(const ModuleLoader& loader) noexcept : binding(loader) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    ChromaBinding binding;
    // Made after the binding and gone before it: the sending thread sends through it.
    delivery::SdkSession session{binding};
    KeyboardEffectList keyboard{binding};
    MouseEffectList mouse{binding};
    MousepadEffectList mousepad{binding};
    HeadsetEffectList headset{binding};
};

// The one Library, made while the process loads Kelvix and never destroyed by itself: only
// releaseLibrary gives back what it holds, when Kelvix alone is unloaded. At process termination
// another module's detach (a plugin that loaded Kelvix from its own start-up) may still call an
// export after Kelvix's own detach, and must find every list whole.
extern NeverDestroyed<Library> libraryHolder;

// The one instance, reached as directly as a plain global.
inline constexpr Library& library = libraryHolder.value;

// Destroys the one instance, giving back the chunks of slots each list grew (the effects still
// listed in them) and its grown order array. Only as Kelvix is unloaded while the process goes on: no call can follow.
void releaseLibrary() noexcept;

}  // namespace kelvix
