// Preview mode: what the virtual devices are shown, live on the terminal when
// KELVIX_STANDIN_TERMINAL=1, in the window "Kelvix virtual devices" (window/device_window.h) and
// written down in the frame log named by KELVIX_STANDIN_FRAMES. The SDK's procedures tell it what
// happens; it hands each view what it shows, and no view knows the SDK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "virtual_devices.h"

namespace standin {

// From a successful Init: the window opens, where it is wanted.
void previewInit();

// From UnInit: the window closes; the terminal view draws what waits and its thread ends; a later
// frame starts it again.
void previewUnInit();

// From a SetEffect: CELLS, an effect's colours, are what DEVICE shows now.
void showFrame(const VirtualDevice& device, const std::vector<std::uint32_t>& cells);

// From the SDK's watch: the few words of a report, for the window's status line.
void noteSdkReport(const std::string& brief);

// What the devices show now.
const Board& board();

}  // namespace standin
