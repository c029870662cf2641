// The window "Kelvix virtual devices": the keyboard, mouse, mousepad and headset drawn as devices
// and redrawn with every frame the game sends, in the game's own process, for games that have no
// console to show the terminal view in. Windows only; elsewhere these do nothing.
//
// It is wanted when KELVIX_STANDIN_WINDOW=1, or when it is unset and the process has no console;
// KELVIX_STANDIN_WINDOW=0 turns it off. KELVIX_STANDIN_WINDOW_MAP=FILE writes down, once the window
// is first drawn, the screen point at which each cell's colour shows (for tests that look at it).
//
// The window runs on a thread of its own. The game's thread only ever copies a frame into the
// latest frames under a short lock and signals an event: it never waits for the window.
#pragma once

#include "virtual_devices.h"

namespace standin {

// From a successful Init: starts the window's thread when the window is wanted and not open yet.
// No window where there is no display: the thread finds none and ends.
void openDeviceWindow();

// From UnInit: closes the window and waits for its thread, at most two seconds.
void closeDeviceWindow();

// From every frame shown: BOARD is what all the devices show now, SHOWN the device just updated,
// MILLISECONDS the frame's time in the frame log.
void showOnDeviceWindow(const Board& board, const VirtualDevice& shown, double milliseconds);

}  // namespace standin
