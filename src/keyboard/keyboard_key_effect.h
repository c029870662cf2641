// One key in one colour, named by the game's Windows virtual-key code: W for moving forward, the
// key an ability is bound to. Only the key's cells are written: the rest stays as lower
// priorities painted it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/colour.h"
#include "effects/device_effects.h"
#include "interface/virtual_keys.h"

namespace kelvix {

// The keyboard frame's cells that a code lights: one index twice for a key of one cell.
struct KeyCells {
    std::uint8_t first;
    std::uint8_t second;

    constexpr bool lightsAny() const noexcept { return first != none; }
    static constexpr std::uint8_t none = 0xFF;
};

namespace detail {

constexpr std::uint8_t frameIndex(GridCell cell) {
    if (cell.row >= keyboardRows || cell.column >= keyboardColumns) throw "a key outside the keyboard's grid";
    return static_cast<std::uint8_t>(keyboardCell(cell.row, cell.column));
}

// The table of virtual keys by code, worked out while compiling: a code listed twice, out of order
// or beyond the codes, or a key off the grid, stops the build.
constexpr std::array<KeyCells, virtualKeyCodes> keyCellsByCode() {
    std::array<KeyCells, virtualKeyCodes> byCode{};
    for (KeyCells& cells : byCode) cells = KeyCells{KeyCells::none, KeyCells::none};
    std::int32_t previous = -1;
    for (const VirtualKey& key : virtualKeys) {
        if (key.code <= previous || key.code >= virtualKeyCodes) throw "virtual-key codes out of order";
        previous = key.code;
        const std::uint8_t first = frameIndex(key.cell);
        byCode[key.code] = KeyCells{first, key.otherCell.row == GridCell{}.row ? first : frameIndex(key.otherCell)};
    }
    return byCode;
}

inline constexpr std::array<KeyCells, virtualKeyCodes> keyCellsTable = keyCellsByCode();

}  // namespace detail

// The cells of virtual-key code CODE; none for a code with no key, negative or from 256 up (codes
// are not wrapped: 0x157 is not W).
constexpr KeyCells virtualKeyCells(std::int32_t code) noexcept {
    if (code < 0 || code >= virtualKeyCodes) return KeyCells{KeyCells::none, KeyCells::none};
    return detail::keyCellsTable[static_cast<std::size_t>(code)];
}

class KeyboardKeyEffect final : public KeyboardEffect {
public:
    KeyboardKeyEffect(std::int32_t priority, KeyCells cells, Colour colour) noexcept
        : KeyboardEffect(priority), cells(cells), colour(colour) {}

    void paint(Colour* frame) const noexcept override;

    const KeyCells cells;  // one cell twice for a key of one cell; none for a code with no key
    const Colour colour;
};

// Adds a KeyboardKeyEffect for virtual-key code CODE to LIST. A code with no key makes an effect
// all the same, one that paints nothing: it joins the list and ends like any other.
template <class List>
void addKeyEffect(List& list, std::int32_t priority, std::int32_t code, Colour colour) noexcept {
    list.template add<KeyboardKeyEffect>(priority, virtualKeyCells(code), colour);
}

}  // namespace kelvix
