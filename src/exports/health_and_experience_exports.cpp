#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "mouse/mouse_health_bar_effect.h"
#include "mousepad/mousepad_health_bar_effect.h"

namespace kelvix {
namespace {

// Value and maximum go into the effect exactly as the game passed them.
template <class EffectType, class List>
double addValueBar(List& list, double value, double maximum, double priority) noexcept {
    list.template add<EffectType>(truncateToInt32(priority), value, maximum);
    return 0.0;
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;

double KELVIX_CALL KEYBOARD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.keyboard, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<KeyboardHealthBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.keyboard, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<KeyboardExperienceBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL MOUSE_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.mouse, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<MouseHealthBarEffect>(library.mouse, value, maximum, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.mousepad, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<MousepadHealthBarEffect>(library.mousepad, value, maximum, priority);
}
