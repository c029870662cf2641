// Everything in which the four devices differ, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "binding/chroma_binding.h"

namespace kelvix {

struct DeviceDescription {
    const char* name;
    std::uint32_t rows;
    std::uint32_t columns;
    std::int32_t effectType;                            // the create procedure's first argument
    CreateEffectProcedure ChromaBinding::*createEffect; // which of the binding's create procedures
    std::size_t index;                                  // 0 to 3, as KELVIX_DEVICE_RESULT numbers it

    constexpr std::size_t cells() const noexcept { return std::size_t{rows} * columns; }
};

inline constexpr DeviceDescription keyboardDevice{"keyboard", 6, 22, 2, &ChromaBinding::CreateKeyboardEffect, 0};
inline constexpr DeviceDescription mouseDevice{"mouse", 9, 7, 3, &ChromaBinding::CreateMouseEffect, 1};
inline constexpr DeviceDescription mousepadDevice{"mousepad", 1, 15, 2, &ChromaBinding::CreateMousepadEffect, 2};
inline constexpr DeviceDescription headsetDevice{"headset", 1, 5, 4, &ChromaBinding::CreateHeadsetEffect, 3};

// Keyboard cells are named (row, column); the frame is stored row after row.
inline constexpr std::uint32_t keyboardRows = keyboardDevice.rows;
inline constexpr std::uint32_t keyboardColumns = keyboardDevice.columns;
constexpr std::size_t keyboardCell(std::uint32_t row, std::uint32_t column) noexcept {
    return std::size_t{row} * keyboardColumns + column;
}

}  // namespace kelvix
