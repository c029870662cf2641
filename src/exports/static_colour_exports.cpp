/*
 * Adds a single-colour effect to a device's list, with no cell to name. Each export sets up a
 * FloatingPointGuard, then passes its list and effect type to one shared template, which converts
 * the numbers, adds the effect and answers 0.0.
 */
#include "effects/conversions.h"
#include "effects/static_colour_effects.h"
#include "kelvix.h"
#include "library/library.h"
#include "platform/floating_point_guard.h"

namespace kelvix {
namespace {

// EffectType has to be spelled out by each export, since no argument carries it; List is deduced.
template <class EffectType, class List>
double addStaticColour(List& list, double red, double green, double blue, double priority) noexcept {
    // The word template is required because List is a parameter: without it, the < would be read
    // as less-than.
    list.template add<EffectType>(truncateToInt32(priority), colourFromChannels(red, green, blue));
    return 0.0;
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;
using platform::FloatingPointGuard;

double KELVIX_CALL KEYBOARD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority) {
    // Declared before the conversions so that it is in place while they run.
    const FloatingPointGuard guard(red, green, blue, priority);
    return addStaticColour<KeyboardStaticColourEffect>(library.keyboard, red, green, blue, priority);
}
double KELVIX_CALL MOUSE_ADD_STATIC_EFFECT(double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(red, green, blue, priority);
    return addStaticColour<MouseStaticColourEffect>(library.mouse, red, green, blue, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(red, green, blue, priority);
    return addStaticColour<MousepadStaticColourEffect>(library.mousepad, red, green, blue, priority);
}
double KELVIX_CALL HEADSET_ADD_STATIC_EFFECT(double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(red, green, blue, priority);
    return addStaticColour<HeadsetStaticColourEffect>(library.headset, red, green, blue, priority);
}
