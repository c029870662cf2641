#include "effects/cell_colour_effects.h"
#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_key_effect.h"
#include "library/library.h"
#include "platform/floating_point_guard.h"

namespace kelvix {
namespace {

// The mousepad and the headset pass row 0: their lights are one row of cells.
template <class EffectType, class List>
double addCellColour(List& list, double row, double column, double red, double green, double blue,
                     double priority) noexcept {
    addCellEffect<EffectType>(list, truncateToInt32(priority), truncateToInt32(row), truncateToInt32(column),
                              colourFromChannels(red, green, blue));
    return 0.0;
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;
using platform::FloatingPointGuard;

double KELVIX_CALL KEYBOARD_ADD_KEY_EFFECT(double key, double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(key, red, green, blue, priority);
    addKeyEffect(library.keyboard, truncateToInt32(priority), truncateToInt32(key),
                 colourFromChannels(red, green, blue));
    return 0.0;
}
double KELVIX_CALL KEYBOARD_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue,
                                            double priority) {
    const FloatingPointGuard guard(row, column, red, green, blue, priority);
    return addCellColour<KeyboardCellColourEffect>(library.keyboard, row, column, red, green, blue, priority);
}
double KELVIX_CALL MOUSE_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue,
                                         double priority) {
    const FloatingPointGuard guard(row, column, red, green, blue, priority);
    return addCellColour<MouseCellColourEffect>(library.mouse, row, column, red, green, blue, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(cell, red, green, blue, priority);
    return addCellColour<MousepadCellColourEffect>(library.mousepad, 0.0, cell, red, green, blue, priority);
}
double KELVIX_CALL HEADSET_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority) {
    const FloatingPointGuard guard(cell, red, green, blue, priority);
    return addCellColour<HeadsetCellColourEffect>(library.headset, 0.0, cell, red, green, blue, priority);
}
