#include "effects/add_new_effect.h"
#include "effects/conversions.h"
#include "exports/export_scope.h"
#include "exports/library.h"
#include "kelvix.h"
#include "keyboard/experience_bar_effect.h"
#include "keyboard/health_bar_effect.h"
#include "mouse/health_bar_mouse_effect.h"
#include "mouse/health_bar_mouse_pad_effect.h"

namespace kelvix {
namespace {

// Value and maximum go into the effect exactly as the game passed them.
template <class EffectType, class List>
double addValueBar(List& list, double value, double maximum, double priority) noexcept {
    addNewEffect<EffectType>(list, truncateToInt32(priority), value, maximum);
    return 0.0;
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;

double KELVIX_CALL KEYBOARD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.keyboard, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<HealthBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.keyboard, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<ExperienceBarEffect>(library.keyboard, value, maximum, priority);
}
double KELVIX_CALL MOUSE_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.mouse, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<HealthBarMouseEffect>(library.mouse, value, maximum, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority) {
    const DeviceExportScope scope(library.mousepad, value, maximum, priority);
    if (!scope.entered()) return 0.0;
    return addValueBar<HealthBarMousePadEffect>(library.mousepad, value, maximum, priority);
}
