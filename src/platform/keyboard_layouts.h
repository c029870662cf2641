// Which keyboard layout the player types on, and which key gives a virtual-key code on it: what
// Kelvix asks the OS so that a game's codes light the keys the player presses. One implementation
// per OS (windows_keyboard_layouts.cpp, posix_keyboard_layouts.cpp); tests hand Kelvix tables of
// layouts of their own in the same shape.
#pragma once

#include <cstdint>

namespace kelvix::platform {

// A keyboard layout as the OS names it: an HKL on Windows (0x04090409 for US English, the input
// language in its low word). Two layouts are the same layout when their names are equal.
using KeyboardLayout = std::uintptr_t;

struct KeyboardLayouts {
    // The calling thread's layout: the player's input language.
    KeyboardLayout (*current)() noexcept;
    // The scan code of the key that gives virtual-key CODE (below 256) on LAYOUT, in the form of a
    // window message (0xE000 added for the extended keys), or 0 when no key of the layout gives it.
    std::uint32_t (*scanCodeOf)(KeyboardLayout layout, std::uint32_t code) noexcept;
};

// The OS's own: GetKeyboardLayout(0) and MapVirtualKeyExW on Windows. POSIX has no Windows layouts
// and answers as a US layout does for the typing keys (letters, digits, the OEM punctuation keys,
// the ISO key), the only codes Kelvix asks for.
extern const KeyboardLayouts systemKeyboardLayouts;

}  // namespace kelvix::platform
