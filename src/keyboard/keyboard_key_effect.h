// One key in one colour, named by the game's Windows virtual-key code (W for moving forward, the
// key an ability is bound to) or by its scan code. Only the key's cells are written: the rest stays
// as lower priorities painted it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/colour.h"
#include "effects/device_effects.h"
#include "interface/scan_codes.h"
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

constexpr KeyCells cellsOf(GridCell cell, GridCell otherCell) {
    const std::uint8_t first = frameIndex(cell);
    return KeyCells{first, otherCell.row == GridCell{}.row ? first : frameIndex(otherCell)};
}

using KeyCellsByCode = std::array<KeyCells, virtualKeyCodes>;

// The keys whose place no layout changes, by code, worked out while compiling: a code listed twice,
// out of order or beyond the codes, or a key off the grid, stops the build. The typing keys light
// nothing here: their cells come from the layout.
constexpr KeyCellsByCode fixedKeyCellsByCode() {
    KeyCellsByCode byCode{};
    for (KeyCells& cells : byCode) cells = KeyCells{KeyCells::none, KeyCells::none};
    std::int32_t previous = -1;
    for (const VirtualKey& key : virtualKeys) {
        if (key.code <= previous || key.code >= virtualKeyCodes) throw "virtual-key codes out of order";
        previous = key.code;
        if (!key.typing) byCode[key.code] = cellsOf(key.cell, key.otherCell);
    }
    return byCode;
}

inline constexpr KeyCellsByCode fixedKeyCellsTable = fixedKeyCellsByCode();

constexpr std::array<bool, virtualKeyCodes> typingCodes() {
    std::array<bool, virtualKeyCodes> typing{};
    for (const VirtualKey& key : virtualKeys) typing[key.code] = key.typing;
    return typing;
}

inline constexpr std::array<bool, virtualKeyCodes> typingCodeTable = typingCodes();

// A scan code's place in the table below: its low byte, and 0x100 more for an extended key; -1 for
// a value that is no scan code.
constexpr std::int32_t scanCodeSlots = 0x200;
constexpr std::int32_t scanCodeSlot(std::int32_t code) noexcept {
    if (code >= 0 && code < 0x100) return code;
    if (code >= extendedScanCodePrefix && code < extendedScanCodePrefix + 0x100)
        return code - extendedScanCodePrefix + 0x100;
    return -1;
}

// The scan codes by slot, worked out while compiling, with the same checks as the virtual keys.
constexpr std::array<KeyCells, scanCodeSlots> scanCodeCellsBySlot() {
    std::array<KeyCells, scanCodeSlots> bySlot{};
    for (KeyCells& cells : bySlot) cells = KeyCells{KeyCells::none, KeyCells::none};
    std::int32_t previous = -1;
    for (const ScanCode& key : scanCodes) {
        const std::int32_t slot = scanCodeSlot(key.code);
        if (key.code <= previous || slot < 0) throw "scan codes out of order";
        previous = key.code;
        bySlot[static_cast<std::size_t>(slot)] = cellsOf(key.cell, key.otherCell);
    }
    return bySlot;
}

inline constexpr std::array<KeyCells, scanCodeSlots> scanCodeCellsTable = scanCodeCellsBySlot();

}  // namespace detail

// The cells of scan code CODE (in the window-message form, 0xE000 added for an extended key);
// none for a value with no key. 0x2B lights both places of its key, the ANSI board's and the ISO one's.
constexpr KeyCells scanCodeCells(std::int32_t code) noexcept {
    const std::int32_t slot = detail::scanCodeSlot(code);
    if (slot < 0) return KeyCells{KeyCells::none, KeyCells::none};
    return detail::scanCodeCellsTable[static_cast<std::size_t>(slot)];
}

// What virtual-key code CODE lights on one layout, SCAN_CODE_OF(code) giving the scan code of the
// key that gives a typing code there (0 for none): a fixed key its cells whatever the layout says,
// a typing code its scan code's cell (the ANSI place of 0x2B, as a US board has it); none for a
// code with no key, negative or from 256 up (codes are not wrapped: 0x157 is not W). Asks
// SCAN_CODE_OF for typing codes only.
template <class ScanCodeOf>
constexpr KeyCells keyCellsOnLayout(std::int32_t code, ScanCodeOf scanCodeOf) noexcept {
    if (code < 0 || code >= virtualKeyCodes) return KeyCells{KeyCells::none, KeyCells::none};
    const auto index = static_cast<std::size_t>(code);
    if (!detail::typingCodeTable[index]) return detail::fixedKeyCellsTable[index];
    const std::uint32_t scanCode = scanCodeOf(static_cast<std::uint32_t>(code));
    const KeyCells cells = scanCodeCells(scanCode <= 0xFFFFu ? static_cast<std::int32_t>(scanCode) : -1);
    return KeyCells{cells.first, cells.first};
}

// The same for all 256 codes at once: one layout's table.
template <class ScanCodeOf>
constexpr std::array<KeyCells, virtualKeyCodes> keyCellsOnLayout(ScanCodeOf scanCodeOf) noexcept {
    std::array<KeyCells, virtualKeyCodes> byCode{};
    for (std::int32_t code = 0; code < virtualKeyCodes; ++code)
        byCode[static_cast<std::size_t>(code)] = keyCellsOnLayout(code, scanCodeOf);
    return byCode;
}

class KeyboardKeyEffect final : public KeyboardEffect {
public:
    KeyboardKeyEffect(std::int32_t priority, KeyCells cells, Colour colour) noexcept
        : KeyboardEffect(priority), cells(cells), colour(colour) {}

    void paint(Colour* frame) const noexcept override;

    const KeyCells cells;  // one cell twice for a key of one cell; none for a code with no key
    const Colour colour;
};

// Adds a KeyboardKeyEffect for the key of CELLS to LIST. A code with no key makes an effect all the
// same, one that paints nothing: it joins the list and ends like any other.
template <class List>
void addKeyEffect(List& list, std::int32_t priority, KeyCells cells, Colour colour) noexcept {
    list.template add<KeyboardKeyEffect>(priority, cells, colour);
}

}  // namespace kelvix
