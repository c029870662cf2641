#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "library/export_scope.h"
#include "library/library.h"

using namespace kelvix;

double KELVIX_CALL KEYBOARD_ADD_COOLDOWN_EFFECT(double value, double maximum, double columnOffset, double priority) {
    const DeviceExportScope scope(library.keyboard, value, maximum, columnOffset, priority);
    if (!scope.entered()) return 0.0;
    library.keyboard.template add<KeyboardCooldownBarEffect>(truncateToInt32(priority), truncateToInt32(columnOffset),
                                            value, maximum);
    return 0.0;
}

double KELVIX_CALL KEYBOARD_ADD_ARROW_UP_EFFECT(double grey, double rowOffset, double priority) {
    const DeviceExportScope scope(library.keyboard, grey, rowOffset, priority);
    if (!scope.entered()) return 0.0;
    library.keyboard.template add<KeyboardArrowUpEffect>(truncateToInt32(priority), greyColour(grey),
                                        truncateToInt32(rowOffset));
    return 0.0;
}

double KELVIX_CALL KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(double step, double priority) {
    const DeviceExportScope scope(library.keyboard, step, priority);
    if (!scope.entered()) return 0.0;
    library.keyboard.template add<KeyboardDeathAnimationEffect>(truncateToInt32(priority), truncateToInt32(step));
    return 0.0;
}
