// What the frame-checking SDK tells a test program beside the eight SDK procedures. Devices are
// numbered keyboard 0, mouse 1, mousepad 2, headset 3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/procedures.h"

inline constexpr std::size_t checkedDevices = 4;
inline constexpr std::size_t checkedFrameCells = 132;  // the keyboard's, the most of any device

extern "C" {
// Copies the cells of DEVICE's last shown effect into CELLS (checkedFrameCells of them) and returns
// how many of its effects were shown.
std::uint32_t KELVIX_CALL CheckedFrameShown(std::uint32_t device, std::uint32_t* cells);
// How many identifiers came back to SetEffect or DeleteEffect that were not the effect just made
// for their device.
std::uint32_t KELVIX_CALL CheckedMisusedIds();
// How many frames shown had cells of more than one colour.
std::uint32_t KELVIX_CALL CheckedMixedFrames();
// HOLD 1: the next keyboard create does not return until HOLD 0 (or a minute has passed); other
// creates meanwhile go through. Any other HOLD changes nothing. Returns how many creates have been
// held so far.
std::uint32_t KELVIX_CALL CheckedHoldKeyboard(std::uint32_t hold);
}

using CheckedFrameShownProcedure = std::uint32_t(KELVIX_CALL*)(std::uint32_t device, std::uint32_t* cells);
using CheckedMisusedIdsProcedure = std::uint32_t(KELVIX_CALL*)();
using CheckedMixedFramesProcedure = std::uint32_t(KELVIX_CALL*)();
using CheckedHoldKeyboardProcedure = std::uint32_t(KELVIX_CALL*)(std::uint32_t hold);
