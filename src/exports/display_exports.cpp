// The twelve exports of one shape, three for each device of the records: its display, its effect
// end and its clear, each one call on the device's list inside the device's export scope.
#include "interface/device_table.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "kelvix.h"

using kelvix::library;
using kelvix::DeviceExportScope;

namespace {

template <class List>
void displayEffects(List& list) noexcept {
    list.displayEffects();
}
// The keyboard's display also ends the frame in which the virtual keys' cells were looked up on the
// player's layout.
void displayEffects(kelvix::KeyboardEffectList& keyboard) noexcept {
    keyboard.displayEffects();
    library.keyLayout.endFrame();
}
template <class List>
void endEffects(List& list) noexcept {
    list.endEffects();
}
template <class List>
void clearAll(List& list) noexcept {
    list.clearAll();
}

}  // namespace

// EXPORT: CALL on the list of the device NAME.
#define KELVIX_DEVICE_LIST_EXPORT(name, EXPORT, call)      \
    double KELVIX_CALL EXPORT() {                          \
        const DeviceExportScope scope(library.name);       \
        if (!scope.entered()) return 0.0;                  \
        call(library.name);                                \
        return 0.0;                                        \
    }
#define KELVIX_DISPLAY_EFFECT(name, PREFIX, rows, columns, effectType, create) \
    KELVIX_DEVICE_LIST_EXPORT(name, PREFIX##_DISPLAY_EFFECT, displayEffects)
#define KELVIX_EFFECT_END(name, PREFIX, rows, columns, effectType, create) \
    KELVIX_DEVICE_LIST_EXPORT(name, PREFIX##_EFFECT_END, endEffects)
#define KELVIX_CLEAR_ALL(name, PREFIX, rows, columns, effectType, create) \
    KELVIX_DEVICE_LIST_EXPORT(name, PREFIX##_CLEAR_ALL, clearAll)

// In the export table's order: the four displays, the four ends, the four clears.
KELVIX_DEVICES(KELVIX_DISPLAY_EFFECT)
KELVIX_DEVICES(KELVIX_EFFECT_END)
KELVIX_DEVICES(KELVIX_CLEAR_ALL)
