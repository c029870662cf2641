#include "library/export_scope.h"
#include "library/library.h"
#include "kelvix.h"

using kelvix::library;
using kelvix::DeviceExportScope;

double KELVIX_CALL KEYBOARD_DISPLAY_EFFECT() {
    const DeviceExportScope scope(library.keyboard);
    if (!scope.entered()) return 0.0;
    library.keyboard.displayEffects();
    library.keyLayout.endFrame();
    return 0.0;
}
double KELVIX_CALL MOUSE_DISPLAY_EFFECT() {
    const DeviceExportScope scope(library.mouse);
    if (!scope.entered()) return 0.0;
    return library.mouse.displayEffects(), 0.0;
}
double KELVIX_CALL MOUSEPAD_DISPLAY_EFFECT() {
    const DeviceExportScope scope(library.mousepad);
    if (!scope.entered()) return 0.0;
    return library.mousepad.displayEffects(), 0.0;
}
double KELVIX_CALL HEADSET_DISPLAY_EFFECT() {
    const DeviceExportScope scope(library.headset);
    if (!scope.entered()) return 0.0;
    return library.headset.displayEffects(), 0.0;
}

double KELVIX_CALL KEYBOARD_EFFECT_END() {
    const DeviceExportScope scope(library.keyboard);
    if (!scope.entered()) return 0.0;
    return library.keyboard.endEffects(), 0.0;
}
double KELVIX_CALL MOUSE_EFFECT_END() {
    const DeviceExportScope scope(library.mouse);
    if (!scope.entered()) return 0.0;
    return library.mouse.endEffects(), 0.0;
}
double KELVIX_CALL MOUSEPAD_EFFECT_END() {
    const DeviceExportScope scope(library.mousepad);
    if (!scope.entered()) return 0.0;
    return library.mousepad.endEffects(), 0.0;
}
double KELVIX_CALL HEADSET_EFFECT_END() {
    const DeviceExportScope scope(library.headset);
    if (!scope.entered()) return 0.0;
    return library.headset.endEffects(), 0.0;
}

double KELVIX_CALL KEYBOARD_CLEAR_ALL() {
    const DeviceExportScope scope(library.keyboard);
    if (!scope.entered()) return 0.0;
    return library.keyboard.clearAll(), 0.0;
}
double KELVIX_CALL MOUSE_CLEAR_ALL() {
    const DeviceExportScope scope(library.mouse);
    if (!scope.entered()) return 0.0;
    return library.mouse.clearAll(), 0.0;
}
double KELVIX_CALL MOUSEPAD_CLEAR_ALL() {
    const DeviceExportScope scope(library.mousepad);
    if (!scope.entered()) return 0.0;
    return library.mousepad.clearAll(), 0.0;
}
double KELVIX_CALL HEADSET_CLEAR_ALL() {
    const DeviceExportScope scope(library.headset);
    if (!scope.entered()) return 0.0;
    return library.headset.clearAll(), 0.0;
}
