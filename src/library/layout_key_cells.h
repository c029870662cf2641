// Which cells each virtual-key code lights on the player's keyboard layout, for the key effects:
// the layout is looked up at most once a frame (at the first key effect after a display), and the
// table of its 256 codes built once per layout met, so a key costs no call into the OS and a
// layout the player switches to mid-game lights from the next frame on. Guarded by the keyboard's
// lock, as every keyboard export is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "keyboard/keyboard_key_effect.h"
#include "platform/keyboard_layouts.h"

namespace kelvix {

class LayoutKeyCells {
public:
    explicit LayoutKeyCells(const platform::KeyboardLayouts& layouts = platform::systemKeyboardLayouts) noexcept
        : layouts_(&layouts) {}
    LayoutKeyCells(const LayoutKeyCells&) = delete;
    LayoutKeyCells& operator=(const LayoutKeyCells&) = delete;

    // The cells virtual-key code CODE lights on this frame's layout; none for a code with no key,
    // negative or from 256 up (codes are not wrapped: 0x157 is not W).
    KeyCells cellsOf(std::int32_t code) noexcept {
        const KeyCells* byCode = frameCells_;
        if (byCode == nullptr) [[unlikely]]
            byCode = lookUpLayout();
        if (static_cast<std::uint32_t>(code) >= static_cast<std::uint32_t>(virtualKeyCodes))
            return KeyCells{KeyCells::none, KeyCells::none};
        return byCode[code];
    }

    // A display ends the frame: the next key effect looks the layout up again.
    void endFrame() noexcept { frameCells_ = nullptr; }

    // Asks LAYOUTS from now on, forgetting every table built: how tests stand a table of layouts in
    // for the OS's.
    void askLayouts(const platform::KeyboardLayouts& layouts) noexcept;

    // How many layouts' tables are kept: a player switches between two or three.
    static constexpr std::size_t keptLayouts = 4;

private:
    const KeyCells* lookUpLayout() noexcept;

    struct LayoutTable {
        platform::KeyboardLayout layout = 0;
        std::array<KeyCells, virtualKeyCodes> cells{};
    };

    const platform::KeyboardLayouts* layouts_;
    const KeyCells* frameCells_ = nullptr;
    std::array<LayoutTable, keptLayouts> tables_{};
    std::size_t built_ = 0;  // tables built so far; the next one replaces the oldest
};

}  // namespace kelvix
