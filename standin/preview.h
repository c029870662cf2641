// Preview mode: what the virtual devices are shown, live on the terminal when
// KELVIX_STANDIN_TERMINAL=1 and written down in the frame log named by KELVIX_STANDIN_FRAMES.
#pragma once

#include <cstdint>

#include "virtual_devices.h"

namespace standin {

// Shows the frame that the effect SERIAL stands for on its device; an unknown SERIAL, or an effect
// that carries no colours, shows nothing new.
void showEffect(std::uint32_t serial);

// From UnInit: the terminal view draws what waits and its thread ends; a later frame starts it again.
void finishTerminalView();

// What the devices show now.
const Board& board();

}  // namespace standin
