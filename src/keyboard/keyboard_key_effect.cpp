#include "keyboard/keyboard_key_effect.h"

namespace kelvix {

void KeyboardKeyEffect::paint(Colour* frame) const noexcept {
    if (!cells.lightsAny()) return;
    // Writing a one-cell key's cell twice costs less than telling the two kinds of key apart.
    frame[cells.first] = colour;
    frame[cells.second] = colour;
}

}  // namespace kelvix
