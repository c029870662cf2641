/*
 * Adds effects that light one key or cell in one colour. Each export opens a DeviceExportScope on
 * its device's list with the raw arguments, and adds nothing if the scope is not entered. Past
 * that, the doubles are truncated to integers and the three channels become one colour. The key
 * and scan code exports look their cells up, while the others are given the place directly. The
 * answer is 0.0 either way, so a caller cannot tell a refused call from an added effect.
 */
#include "effects/cell_colour_effects.h"
#include "effects/conversions.h"
#include "kelvix.h"
#include "keyboard/keyboard_key_effect.h"
#include "library/export_scope.h"
#include "library/library.h"

namespace kelvix {
namespace {

// The mousepad and the headset pass row 0: their lights are one row of cells.
template <class EffectType, class List>
double addCellColour(List& list, double row, double column, double red, double green, double blue,
                     double priority) noexcept {
    // Priority goes first here but last in the exports; the three integers share a type, so
    // swapped ones would still compile.
    addCellEffect<EffectType>(list, truncateToInt32(priority), truncateToInt32(row), truncateToInt32(column),
                              colourFromChannels(red, green, blue));
    return 0.0;
}

// A key effect whose code is not in the table of the frame's layout: a code with no key, or any
// before the first look-up.
[[gnu::noinline]] void addKeyEffectBeyondTable(double key, double red, double green, double blue,
                                               double priority) noexcept {
    addKeyEffect(library.keyboard, truncateToInt32(priority), library.keyLayout.cellsOf(truncateToInt32(key)),
                 colourFromChannels(red, green, blue));
}

}  // namespace
}  // namespace kelvix

using namespace kelvix;

double KELVIX_CALL KEYBOARD_ADD_KEY_EFFECT(double key, double red, double green, double blue, double priority) {
    // A named local, so that it lasts until the effect is added; an unnamed temporary would end at
    // its own semicolon.
    const DeviceExportScope scope(library.keyboard, key, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    const std::int32_t code = truncateToInt32(key);
    // One unsigned comparison covers both ends: 87.6 truncates to 87 (0x57, W), while -1 becomes
    // 0xFFFFFFFF, far past the 256 codes a key can have, so no negative code reaches
    // lookedUpCellsOf.
    if (static_cast<std::uint32_t>(code) >= library.keyLayout.lookedUpCodes()) [[unlikely]] {
        addKeyEffectBeyondTable(key, red, green, blue, priority);
        return 0.0;
    }
    addKeyEffect(library.keyboard, truncateToInt32(priority), library.keyLayout.lookedUpCellsOf(code),
                 colourFromChannels(red, green, blue));
    return 0.0;
}
double KELVIX_CALL KEYBOARD_ADD_SCANCODE_EFFECT(double scanCode, double red, double green, double blue,
                                                double priority) {
    const DeviceExportScope scope(library.keyboard, scanCode, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    // The player's layout plays no part: 0x11 is cell (2, 3) whatever letter is printed there. The
    // extended prefix matters: 0xE048 is the up arrow, 0x48 is numpad 8.
    addKeyEffect(library.keyboard, truncateToInt32(priority), scanCodeCells(truncateToInt32(scanCode)),
                 colourFromChannels(red, green, blue));
    return 0.0;
}
double KELVIX_CALL KEYBOARD_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue,
                                            double priority) {
    const DeviceExportScope scope(library.keyboard, row, column, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    return addCellColour<KeyboardCellColourEffect>(library.keyboard, row, column, red, green, blue, priority);
}
double KELVIX_CALL MOUSE_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue,
                                         double priority) {
    const DeviceExportScope scope(library.mouse, row, column, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    return addCellColour<MouseCellColourEffect>(library.mouse, row, column, red, green, blue, priority);
}
double KELVIX_CALL MOUSEPAD_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority) {
    const DeviceExportScope scope(library.mousepad, cell, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    return addCellColour<MousepadCellColourEffect>(library.mousepad, 0.0, cell, red, green, blue, priority);
}
double KELVIX_CALL HEADSET_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority) {
    const DeviceExportScope scope(library.headset, cell, red, green, blue, priority);
    if (!scope.entered()) return 0.0;
    return addCellColour<HeadsetCellColourEffect>(library.headset, 0.0, cell, red, green, blue, priority);
}
