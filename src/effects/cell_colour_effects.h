// One cell of a device in one colour, by its place on the device's grid: a key that has no
// virtual-key code (numpad Enter, Fn, the macro keys), one light of the mouse, the mousepad or the
// headset. Only that cell is written: the rest stays as lower priorities painted it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/device_effects.h"

namespace kelvix {

template <class DeviceEffect>
class CellColourEffect : public DeviceEffect {
public:
    CellColourEffect(std::int32_t priority, std::uint8_t cell, Colour colour) noexcept
        : DeviceEffect(priority), cell(cell), colour(colour) {}

    void paint(Colour* frame) const noexcept override {
        if (cell != noCell) frame[cell] = colour;
    }

    static constexpr std::uint8_t noCell = 0xFF;
    const std::uint8_t cell;  // the frame's index, or noCell for a cell outside the grid
    const Colour colour;
};

class KeyboardCellColourEffect final : public CellColourEffect<KeyboardEffect> {
    using CellColourEffect::CellColourEffect;
};
class MouseCellColourEffect final : public CellColourEffect<MouseEffect> {
    using CellColourEffect::CellColourEffect;
};
class MousepadCellColourEffect final : public CellColourEffect<MousepadEffect> {
    using CellColourEffect::CellColourEffect;
};
class HeadsetCellColourEffect final : public CellColourEffect<HeadsetEffect> {
    using CellColourEffect::CellColourEffect;
};

// Every device's frame index fits the effect's one byte, noCell beyond them all.
static_assert(keyboardDevice.cells() < 0xFF && mouseDevice.cells() < 0xFF);

// DEVICE's frame index of cell (ROW, COLUMN), or noCell outside its grid. The mousepad and the
// headset are one row of cells.
template <class EffectType>
constexpr std::uint8_t cellIndex(std::int32_t row, std::int32_t column) noexcept {
    constexpr const DeviceDescription& device = EffectType::device;
    if (row < 0 || column < 0 || static_cast<std::uint32_t>(row) >= device.rows ||
        static_cast<std::uint32_t>(column) >= device.columns)
        return EffectType::noCell;
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(row) * device.columns +
                                     static_cast<std::uint32_t>(column));
}

// Adds an EFFECTTYPE for cell (ROW, COLUMN) of its device to LIST. A cell outside the grid makes an
// effect all the same, one that paints nothing: it joins the list and ends like any other.
template <class EffectType, class List>
void addCellEffect(List& list, std::int32_t priority, std::int32_t row, std::int32_t column, Colour colour) noexcept {
    list.template add<EffectType>(priority, cellIndex<EffectType>(row, column), colour);
}

}  // namespace kelvix
