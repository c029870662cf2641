/*
 * Turns a game's double arguments into keyboard effects and adds each to the keyboard's list;
 * nothing is painted or sent here. Each export sets up its guard over the arguments first, then
 * truncates priorities, offsets and the animation step to integers.
 */
#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "library/library.h"
#include "platform/floating_point_guard.h"

using namespace kelvix;
using platform::FloatingPointGuard;

double KELVIX_CALL KEYBOARD_ADD_COOLDOWN_EFFECT(double value, double maximum, double columnOffset, double priority) {
    const FloatingPointGuard guard(value, maximum, columnOffset, priority);
    // The effect takes its arguments in another order than the export: priority and column offset
    // first, as integers, then value and maximum as untruncated doubles.
    library.keyboard.template add<KeyboardCooldownBarEffect>(truncateToInt32(priority), truncateToInt32(columnOffset),
                                            value, maximum);
    return 0.0;
}

double KELVIX_CALL KEYBOARD_ADD_ARROW_UP_EFFECT(double grey, double rowOffset, double priority) {
    const FloatingPointGuard guard(grey, rowOffset, priority);
    library.keyboard.template add<KeyboardArrowUpEffect>(truncateToInt32(priority), greyColour(grey),
                                        truncateToInt32(rowOffset));
    return 0.0;
}

double KELVIX_CALL KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(double step, double priority) {
    const FloatingPointGuard guard(step, priority);
    library.keyboard.template add<KeyboardDeathAnimationEffect>(truncateToInt32(priority), truncateToInt32(step));
    return 0.0;
}
