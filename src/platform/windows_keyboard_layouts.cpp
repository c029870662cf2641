// Windows: the calling thread's input language, and where its layout puts a virtual key.
#include "platform/keyboard_layouts.h"

#include <windows.h>

namespace kelvix::platform {
namespace {

KeyboardLayout currentLayout() noexcept { return reinterpret_cast<KeyboardLayout>(GetKeyboardLayout(0)); }

std::uint32_t scanCodeOf(KeyboardLayout layout, std::uint32_t code) noexcept {
    // MAPVK_VK_TO_VSC_EX gives the extended keys their 0xE0 prefix in the high byte, as a window
    // message's extended bit does.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the layout's handle, kept as a number to compare
    return static_cast<std::uint32_t>(MapVirtualKeyExW(code, MAPVK_VK_TO_VSC_EX, reinterpret_cast<HKL>(layout)));
}

}  // namespace

const KeyboardLayouts systemKeyboardLayouts = {&currentLayout, &scanCodeOf};

}  // namespace kelvix::platform
