// Which cells each virtual-key code lights on the player's keyboard layout, for the key effects:
// the layout is looked up once a frame (at the game's first key effect, then as each keyboard
// display ends, for the frame after it), and the table of its 256 codes made once per layout met,
// by the first key effect that needs it, so a key costs no call into the OS, a display never makes
// a table, and a layout the player switches to mid-game lights from the next frame on. Guarded by
// the keyboard's lock, as every keyboard export is.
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
        if (lookedUpCodes_ == 0) [[unlikely]]
            lookUpLayout();
        return lookedUpCellsOf(code);
    }

    // Below this, codes are in the table of the frame's layout: 256 once its table is in place, 0
    // before (the game's first key effect, or the first after the player switched layout). A key
    // effect compares its code with it and leaves every other code (one with no key, or any before
    // the table) to cellsOf, in a call of its own: the usual key effect costs one comparison and
    // one load.
    std::uint32_t lookedUpCodes() const noexcept { return lookedUpCodes_; }
    KeyCells lookedUpCellsOf(std::int32_t code) const noexcept {
        const auto index = static_cast<std::uint32_t>(code);
        if (index < lookedUpCodes_) [[likely]]
            return frameCells_[index];
        return KeyCells{KeyCells::none, KeyCells::none};
    }

    // The cells of this frame's layout's 256 codes.
    const KeyCells* frameCells() noexcept {
        if (lookedUpCodes_ == 0) [[unlikely]]
            lookUpLayout();
        return frameCells_.data();
    }

    // A display ends the frame: the layout is looked up again for the next one, once a key effect
    // has looked one up (a game that lights no key never asks); a new one's table is left to the
    // next key effect.
    void endFrame() noexcept {
        if (frameTable_ == nullptr) return;
        const platform::KeyboardLayout layout = layouts_->current();
        if (layout == frameTable_->layout) [[likely]]
            return;
        nextLayout_ = layout;
        lookedUpCodes_ = 0;
    }

    // Asks LAYOUTS from now on, forgetting every table made: how tests stand a table of layouts in
    // for the OS's.
    void askLayouts(const platform::KeyboardLayouts& layouts) noexcept;

    // How many layouts' tables are kept: a player switches between two or three.
    static constexpr std::size_t keptLayouts = 4;

private:
    void lookUpLayout() noexcept;
    void changeLayout(platform::KeyboardLayout layout) noexcept;

    using CellsByCode = std::array<KeyCells, virtualKeyCodes>;
    struct LayoutTable {
        platform::KeyboardLayout layout = 0;
        CellsByCode cells{};
    };

    const platform::KeyboardLayouts* layouts_;
    std::uint32_t lookedUpCodes_ = 0;
    // The frame's layout's table, copied here when the layout changes: the key effects read it at
    // a fixed place in the library.
    CellsByCode frameCells_{};
    const LayoutTable* frameTable_ = nullptr;  // the one copied, null before the first
    platform::KeyboardLayout nextLayout_ = 0;   // the one a display found, for the next key effect
    std::array<LayoutTable, keptLayouts> tables_{};
    std::size_t made_ = 0;  // tables made so far; the next one replaces the oldest
};

}  // namespace kelvix
