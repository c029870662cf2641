// What the frame-checking SDK tells a test program beside the eight SDK procedures. Devices are
// numbered keyboard 0, mouse 1, mousepad 2, headset 3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "procedures.h"

inline constexpr std::size_t checkedDevices = 4;
inline constexpr std::size_t checkedFrameCells = 132;  // the keyboard's, the most of any device

extern "C" {
// Copies the cells of DEVICE's last shown effect into CELLS (checkedFrameCells of them) and returns
// how many of its effects were shown.
std::uint32_t KELVIX_CALL CheckedFrameShown(std::uint32_t device, std::uint32_t* cells);
// How many identifiers came back to SetEffect or DeleteEffect that were not the effect just made
// for their device.
std::uint32_t KELVIX_CALL CheckedMisusedIds();
}

using CheckedFrameShownProcedure = std::uint32_t(KELVIX_CALL*)(std::uint32_t device, std::uint32_t* cells);
using CheckedMisusedIdsProcedure = std::uint32_t(KELVIX_CALL*)();
