// Kelvix's process-wide state. Members are built in the order they are declared: the binding
// (which writes its status lines on stdout, ready before any constructor) before the four lists
// that display through it.
#pragma once

#include "binding/chroma_binding.h"
#include "effects/effect_list.h"

namespace kelvix {

struct Library {
    ChromaBinding binding;
    KeyboardEffectList keyboard{binding};
    MouseEffectList mouse{binding};
    MousepadEffectList mousepad{binding};
    HeadsetEffectList headset{binding};
};

// The one instance, made while the process loads Kelvix.
extern Library library;

}  // namespace kelvix
