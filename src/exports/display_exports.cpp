#include "exports/exports.h"
#include "exports/library.h"

using kelvix::library;

KELVIX_EXPORT KEYBOARD_DISPLAY_EFFECT() { return library.keyboard.displayEffects(), 0.0; }
KELVIX_EXPORT MOUSE_DISPLAY_EFFECT() { return library.mouse.displayEffects(), 0.0; }
KELVIX_EXPORT MOUSEPAD_DISPLAY_EFFECT() { return library.mousepad.displayEffects(), 0.0; }
KELVIX_EXPORT HEADSET_DISPLAY_EFFECT() { return library.headset.displayEffects(), 0.0; }

KELVIX_EXPORT KEYBOARD_EFFECT_END() { return library.keyboard.endEffects(), 0.0; }
KELVIX_EXPORT MOUSE_EFFECT_END() { return library.mouse.endEffects(), 0.0; }
KELVIX_EXPORT MOUSEPAD_EFFECT_END() { return library.mousepad.endEffects(), 0.0; }
KELVIX_EXPORT HEADSET_EFFECT_END() { return library.headset.endEffects(), 0.0; }

KELVIX_EXPORT KEYBOARD_CLEAR_ALL() { return library.keyboard.clearAll(), 0.0; }
KELVIX_EXPORT MOUSE_CLEAR_ALL() { return library.mouse.clearAll(), 0.0; }
KELVIX_EXPORT MOUSEPAD_CLEAR_ALL() { return library.mousepad.clearAll(), 0.0; }
KELVIX_EXPORT HEADSET_CLEAR_ALL() { return library.headset.clearAll(), 0.0; }
