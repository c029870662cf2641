// How the vendor's service reads the data that comes with a create, by the create's effect type
// (its first argument), as its published SDK headers define the values: each device's custom grid
// type takes the device's colours row after row; the mouse's older custom type 3, kept for
// compatibility, takes a list of 30 colours by LED id instead; every other value is one of the
// service's own effects (static, breathing, wave and the like) or one it does not know, and
// carries no colours the stand-in could show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "virtual_devices.h"

namespace standin {

enum class EffectData : std::uint8_t {
    grid,         // the device's cells, row after row
    mouseLights,  // the mouse's 30 colours by LED id
    noColours,    // the service's own effect, or a value it does not know
};

// Each device's custom grid type, by its index: the mouse's is 8, its virtual grid.
inline constexpr std::array<std::int32_t, virtualDevices.size()> gridEffectTypes = {2, 8, 2, 4};
// The mouse's older custom type and its list's length: LED ids 0 to 29.
inline constexpr std::int32_t mouseLightsEffectType = 3;
inline constexpr std::size_t mouseLightCount = 30;

// How DEVICE's service reads the data of a create of effect TYPE.
EffectData effectDataOf(const VirtualDevice& device, std::int32_t type);

// The mouse cell (row after row) that LED ID lights; noLightCell for ids that name no light (0,
// 18 to 29) and ids past the list.
inline constexpr std::size_t noLightCell = SIZE_MAX;
std::size_t mouseCellOfLight(std::size_t id);

// Writes into FRAME, DEVICE's cells (exactly that many), what DEVICE shows for DATA read as KIND:
// a grid as it is, the mouse's lights at their cells with every other cell dark. Reads DEVICE's
// cells of a grid and mouseLightCount colours of the lights, never more; noColours reads and
// writes nothing. Allocates nothing.
void readShownFrame(const VirtualDevice& device, EffectData kind, const void* data, std::span<std::uint32_t> frame);

// The same as a frame of its own: empty for noColours, which shows nothing new.
std::vector<std::uint32_t> shownFrame(const VirtualDevice& device, EffectData kind, const void* data);

}  // namespace standin
