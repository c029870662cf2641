// POSIX: one layout, answered as Windows answers for its US layout (0409), for the typing keys.
#include "platform/keyboard_layouts.h"

#include <cstddef>

namespace kelvix::platform {
namespace {

// Answers both keyboard questions from constants, with no state that changes. One function hands
// out a fixed layout value; the other accepts that value alone and walks a small table for the
// key. Callers reach both through the pointers defined last.
constexpr KeyboardLayout usLayout = 0x04090409;

struct Mapping {
    std::uint8_t code;
    std::uint8_t scanCode;
};

// A letter or digit is its own virtual-key code, so 'A' (0x41) finds 0x1E. No row holds scan code
// 0, which leaves 0 free to mean no key.
constexpr Mapping usTypingKeys[] = {
    {'0', 0x0B}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A},
    {'A', 0x1E}, {'B', 0x30}, {'C', 0x2E}, {'D', 0x20}, {'E', 0x12}, {'F', 0x21}, {'G', 0x22},
    {'H', 0x23}, {'I', 0x17}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {'M', 0x32}, {'N', 0x31},
    {'O', 0x18}, {'P', 0x19}, {'Q', 0x10}, {'R', 0x13}, {'S', 0x1F}, {'T', 0x14}, {'U', 0x16},
    {'V', 0x2F}, {'W', 0x11}, {'X', 0x2D}, {'Y', 0x15}, {'Z', 0x2C},
    {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29},
    {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28}, {0xE2, 0x56},
};

KeyboardLayout currentLayout() noexcept { return usLayout; }

std::uint32_t scanCodeOf(KeyboardLayout layout, std::uint32_t code) noexcept {
    if (layout != usLayout) return 0;
    for (const Mapping& mapping : usTypingKeys)
        if (mapping.code == code) return mapping.scanCode;
    return 0;
}

}  // namespace

const KeyboardLayouts systemKeyboardLayouts = {&currentLayout, &scanCodeOf};

}  // namespace kelvix::platform
