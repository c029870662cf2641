/*
 * Adds value bars to the lists of the keyboard, mouse and mousepad. Each export sets up a guard
 * over its three arguments, then hands them to one shared helper, choosing only the effect type
 * and the list. The bars wait in the list, and the result is 0 for any arguments.
 */
#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_experience_bar_effect.h"
#include "keyboard/keyboard_health_bar_effect.h"
#include "library/library.h"
#include "mouse/mouse_health_bar_effect.h"
#include "mousepad/mousepad_health_bar_effect.h"
#include "platform/floating_point_guard.h"

namespace kelvix {
namespace {

// Value and maximum go into the effect exactly as the game passed them.
template <class EffectType, class List>
double addValueBar(List& list, double value, double maximum, double priority) noexcept {
    // Only the priority is truncated, toward zero: 2.9 gives 2 and -2.9 gives -2. NaN or a number
    // outside the 32-bit range gives -2147483648, the lowest priority there is.
    list.template add<EffectType>(truncateToInt32(priority), value, maximum);
    return 0.0;
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;
using platform::FloatingPointGuard;

// The effect type and the list are named separately, so a new export must take both from the same
// device.
double KELVIX_CALL KEYBOARD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const FloatingPointGuard guard(value, maximum, priority);
    return addValueBar<KeyboardHealthBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(double value, double maximum, double priority) {
    const FloatingPointGuard guard(value, maximum, priority);
    return addValueBar<KeyboardExperienceBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL MOUSE_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const FloatingPointGuard guard(value, maximum, priority);
    return addValueBar<MouseHealthBarEffect>(library.mouse, value, maximum, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const FloatingPointGuard guard(value, maximum, priority);
    return addValueBar<MousepadHealthBarEffect>(library.mousepad, value, maximum, priority);
}
