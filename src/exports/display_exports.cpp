#include "exports/exports.h"
#include "exports/library.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

KELVIX_EXPORT KEYBOARD_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.keyboard.displayEffects(), 0.0;
}
KELVIX_EXPORT MOUSE_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.mouse.displayEffects(), 0.0;
}
KELVIX_EXPORT MOUSEPAD_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.mousepad.displayEffects(), 0.0;
}
KELVIX_EXPORT HEADSET_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.headset.displayEffects(), 0.0;
}

KELVIX_EXPORT KEYBOARD_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.keyboard.endEffects(), 0.0;
}
KELVIX_EXPORT MOUSE_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.mouse.endEffects(), 0.0;
}
KELVIX_EXPORT MOUSEPAD_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.mousepad.endEffects(), 0.0;
}
KELVIX_EXPORT HEADSET_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.headset.endEffects(), 0.0;
}

KELVIX_EXPORT KEYBOARD_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.keyboard.clearAll(), 0.0;
}
KELVIX_EXPORT MOUSE_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.mouse.clearAll(), 0.0;
}
KELVIX_EXPORT MOUSEPAD_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.mousepad.clearAll(), 0.0;
}
KELVIX_EXPORT HEADSET_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.headset.clearAll(), 0.0;
}
