// Windows: the calling thread's input language, and where its layout puts a virtual key. user32.dll
// is found when first asked, inside a call of the game's, not imported: loading Kelvix then loads
// nothing more than it did, and a process without windows gets user32 only once it lights a key.
#include "platform/keyboard_layouts.h"

#include <windows.h>

namespace kelvix::platform {
namespace {

struct User32 {
    HKL(WINAPI* getKeyboardLayout)(DWORD thread) = nullptr;
    UINT(WINAPI* mapVirtualKeyEx)(UINT code, UINT mapping, HKL layout) = nullptr;
};

template <class Procedure>
void find(HMODULE module, const char* name, Procedure& procedure) {
    // A procedure's address, to the type the headers give it.
    procedure = reinterpret_cast<Procedure>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

User32 loadUser32() noexcept {
    User32 user32;
    HMODULE module = GetModuleHandleA("user32.dll");
    if (module == nullptr) module = LoadLibraryExA("user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return user32;
    find(module, "GetKeyboardLayout", user32.getKeyboardLayout);
    find(module, "MapVirtualKeyExW", user32.mapVirtualKeyEx);
    return user32;
}

const User32& user32() noexcept {
    static const User32 procedures = loadUser32();
    return procedures;
}

KeyboardLayout currentLayout() noexcept {
    const User32& procedures = user32();
    if (procedures.getKeyboardLayout == nullptr) return 0;
    return reinterpret_cast<KeyboardLayout>(procedures.getKeyboardLayout(0));
}

std::uint32_t scanCodeOf(KeyboardLayout layout, std::uint32_t code) noexcept {
    const User32& procedures = user32();
    if (procedures.mapVirtualKeyEx == nullptr) return 0;
    // MAPVK_VK_TO_VSC_EX gives the extended keys their 0xE0 prefix in the high byte, as a window
    // message's extended bit does.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the layout's handle, kept as a number to compare
    const auto handle = reinterpret_cast<HKL>(layout);
    return static_cast<std::uint32_t>(procedures.mapVirtualKeyEx(code, MAPVK_VK_TO_VSC_EX, handle));
}

}  // namespace

const KeyboardLayouts systemKeyboardLayouts = {&currentLayout, &scanCodeOf};

}  // namespace kelvix::platform
