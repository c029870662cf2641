// Kelvix's process-wide state. Members are built in the order they are declared: the binding
// (which writes its status lines on stdout, ready before any constructor) before the four lists
// that display through it.
#pragma once

#include "binding/chroma_binding.h"
#include "exports/device_lists.h"

namespace kelvix {

struct Library {
    Library() noexcept = default;
    // Bound through LOADER rather than the OS: how tests give Kelvix a stand-in SDK.
    explicit Library(const ModuleLoader& loader) noexcept : binding(loader) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    ChromaBinding binding;
    KeyboardEffectList keyboard{binding};
    MouseEffectList mouse{binding};
    MousepadEffectList mousepad{binding};
    HeadsetEffectList headset{binding};
};

// The one instance, made while the process loads Kelvix.
extern Library library;

}  // namespace kelvix
