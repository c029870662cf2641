// The window "Kelvix virtual devices": the keyboard, mouse, mousepad and headset drawn as devices
// and redrawn with every frame the game sends, in the game's own process, for games that have no
// console to show the terminal view in. Windows only (windows_window.cpp, its GDI drawing in
// window_drawing_gdi.cpp); elsewhere none_window.cpp does nothing.
//
// It is wanted when KELVIX_STANDIN_WINDOW=1, or when it is unset and the process has no console;
// KELVIX_STANDIN_WINDOW=0 turns it off. KELVIX_STANDIN_WINDOW_MAP=FILE writes down, once the window
// is first drawn, the screen point at which each cell's colour shows (for tests that look at it).
//
// Each window runs on a thread of its own, with its own frame mailbox and events. The game's
// thread only ever copies a frame into the mailbox under a short lock and, when the window has
// taken the frames before it, signals an event: it never waits for the window. Its status line
// says what the real SDK would do differently: the notes of the SDK's watch, which the preview
// hands on.
#pragma once

#include <string>

#include "virtual_devices.h"

namespace standin {

// From a successful Init: starts the window's thread when the window is wanted and not open yet.
// No window where there is no display: the thread finds none and ends.
void openDeviceWindow();

// From UnInit: closes the window, waiting at most two seconds for its thread to take the stop
// (never for the window's end or the thread's, which a DllMain calling UnInit holds up). A thread
// that outlives the wait touches only its own window; the next Init opens a new one.
void closeDeviceWindow();

// From every frame shown: BOARD is what all the devices show now, SHOWN the device just updated,
// MILLISECONDS the frame's time in the frame log.
void showOnDeviceWindow(const Board& board, const VirtualDevice& shown, double milliseconds);

// From the SDK's watch, through the preview: BRIEF joins the status line of every window from now on.
void noteOnDeviceWindow(const std::string& brief);

}  // namespace standin
