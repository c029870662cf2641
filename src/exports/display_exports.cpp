#include "library/library.h"
#include "kelvix.h"
#include "platform/floating_point_guard.h"

using kelvix::library;
using kelvix::platform::FloatingPointGuard;

double KELVIX_CALL KEYBOARD_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.keyboard.displayEffects(), 0.0;
}
double KELVIX_CALL MOUSE_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.mouse.displayEffects(), 0.0;
}
double KELVIX_CALL MOUSEPAD_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.mousepad.displayEffects(), 0.0;
}
double KELVIX_CALL HEADSET_DISPLAY_EFFECT() {
    const FloatingPointGuard guard;
    return library.headset.displayEffects(), 0.0;
}

double KELVIX_CALL KEYBOARD_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.keyboard.endEffects(), 0.0;
}
double KELVIX_CALL MOUSE_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.mouse.endEffects(), 0.0;
}
double KELVIX_CALL MOUSEPAD_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.mousepad.endEffects(), 0.0;
}
double KELVIX_CALL HEADSET_EFFECT_END() {
    const FloatingPointGuard guard;
    return library.headset.endEffects(), 0.0;
}

double KELVIX_CALL KEYBOARD_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.keyboard.clearAll(), 0.0;
}
double KELVIX_CALL MOUSE_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.mouse.clearAll(), 0.0;
}
double KELVIX_CALL MOUSEPAD_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.mousepad.clearAll(), 0.0;
}
double KELVIX_CALL HEADSET_CLEAR_ALL() {
    const FloatingPointGuard guard;
    return library.headset.clearAll(), 0.0;
}
