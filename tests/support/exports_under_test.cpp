#include "exports_under_test.h"

#include <cmath>
#include <utility>

#include "effects/cell_colour_effects.h"
#include "effects/static_colour_effects.h"
#include "interface/virtual_keys.h"
#include "kelvix.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "keyboard/keyboard_key_effect.h"
#include "mouse/mouse_health_bar_effect.h"
#include "mousepad/mousepad_health_bar_effect.h"

namespace kelvix::testing {
namespace {

// How many doubles an export takes, read off its type.
template <class Function>
struct ArgumentCount;
template <class... Doubles>
struct ArgumentCount<double(KELVIX_CALL*)(Doubles...)> {
    static constexpr std::size_t value = sizeof...(Doubles);
};

// For an export of three parameters the pack is 0, 1, 2 and the call becomes
// function(arguments[0], arguments[1], arguments[2]). The index is not checked, so an export of
// more than six parameters needs a longer ExportArguments first.
template <auto function, std::size_t... index>
double callWith(const ExportArguments& arguments, std::index_sequence<index...>) {
    return function(arguments[index]...);
}

// FUNCTION called with as many of ARGUMENTS as it takes.
template <auto function>
double call(const ExportArguments& arguments) {
    // The export is a template argument, not a run-time one, so every instantiation has the same
    // plain pointer type whatever the export's arity.
    return callWith<function>(arguments, std::make_index_sequence<ArgumentCount<decltype(function)>::value>{});
}

template <auto function>
ExportUnderTest entry(std::string_view name, ExportKind kind, Device device = Device::keyboard) {
    // The null effect and painted pointers stay null unless addEntry fills them, so check the kind
    // before using them. An entry made without a device says keyboard, which means nothing for
    // init, free and version.
    return {name, kind, device, ArgumentCount<decltype(function)>::value, &call<function>, nullptr, nullptr, {}};
}

template <auto function, class EffectType>
ExportUnderTest addEntry(std::string_view name, Device device, PaintedCells (*painted)(const ExportArguments&),
                         ExportArguments typical) {
    ExportUnderTest made = entry<function>(name, ExportKind::add, device);
    // A type_info object lives as long as the program, so keeping its address is fine. Compare the
    // objects, not the addresses, which may differ for one type.
    made.effect = &typeid(EffectType);
    made.painted = painted;
    made.typical = typical;
    return made;
}

// The switch of the console lines, whose every-frame call turns them on: what leaves the lines of
// the calls after it as they were.
template <auto function>
ExportUnderTest consoleEntry(std::string_view name) {
    ExportUnderTest made = entry<function>(name, ExportKind::console);
    made.typical = {1};
    return made;
}

// Cells 0 to COUNT - 1.
CellSet firstCells(std::size_t count) {
    CellSet cells;
    for (std::size_t cell = 0; cell < count; ++cell) cells.set(cell);
    return cells;
}

// Effects that cover their whole device, whatever their arguments.
template <Device device>
PaintedCells wholeDevice(const ExportArguments&) {
    // CellSet is sized for the keyboard, so on a smaller device the bits past its last cell stay
    // clear.
    const CellSet all = firstCells(descriptionOf(device).cells());
    return {all, all};
}

std::size_t keyboardCellAt(std::int64_t row, std::int64_t column) {
    // Cells are numbered row by row: with 22 columns, row 4, column 21 is 4 * 22 + 21 = 109.
    // Nothing is checked here, and a column past the end would land in the next row, so callers
    // check first.
    return static_cast<std::size_t>(row * keyboardDevice.columns + column);
}

// A keyboard bar of 15 keys, columns 3 to 17 of ROW: every paint writes all of them, lit or black.
template <std::int64_t row>
PaintedCells barRow(const ExportArguments&) {
    CellSet bar;
    for (std::int64_t column = 3; column <= 17; ++column) bar.set(keyboardCellAt(row, column));
    return {bar, bar};
}

// Rows 1 to 4 of column 17 + offset, or nothing when that column is not on the keyboard.
PaintedCells cooldownColumn(const ExportArguments& arguments) {
    // The sum is made in 64 bits because an offset near the 32-bit maximum would overflow. Offset
    // 4 gives column 21 and cells 43, 65, 87 and 109; offset 5 gives column 22 and an empty set.
    const std::int64_t column = 17 + std::int64_t{truncatedArgument(arguments[2])};
    CellSet bar;
    if (column >= 0 && column < keyboardDevice.columns)
        for (std::int64_t row = 1; row <= 4; ++row) bar.set(keyboardCellAt(row, column));
    return {bar, bar};
}

// The chevron's 22 cells, its picture rows 2 to 5 moved down by the offset around the six rows;
// a grey level of 0 writes none of them.
PaintedCells arrowCells(const ExportArguments& arguments) {
    const std::int64_t offset = truncatedArgument(arguments[1]);
    CellSet arrow;
    for (std::int64_t arm = 0; arm < 4; ++arm) {
        // Adding 6 keeps the dividend positive for negative offsets. Offset 0 puts arms 0 to 3 on
        // rows 5, 4, 3, 2; offset 2 puts them on rows 1, 0, 5, 4.
        const std::int64_t row = ((offset % 6 + 6) + 5 - arm) % 6;
        for (std::int64_t step = 0; step < 3; ++step) {
            arrow.set(keyboardCellAt(row, 3 * arm + step));
            // The right half mirrors the left. On the last arm the left takes columns 9 to 11 and
            // the right 12 to 10, so two cells coincide and 24 writes leave 22 cells.
            arrow.set(keyboardCellAt(row, 21 - 3 * arm - step));
        }
    }
    // Only the low byte counts: 256 is black like 0, while -1 becomes 255. At black the cells stay
    // in the may set, and only the must set is empty.
    const bool grey = (static_cast<std::uint32_t>(truncatedArgument(arguments[0])) & 0xFFu) != 0;
    return {arrow, grey ? arrow : CellSet{}};
}

// The cells of the key's virtual-key code, by the keyboard's table (tested against the devices'
// layout on its own), or none.
PaintedCells keyCells(const ExportArguments& arguments) {
    const KeyCells cells = virtualKeyCells(truncatedArgument(arguments[0]));
    CellSet key;
    if (cells.lightsAny()) {
        key.set(cells.first);
        key.set(cells.second);
    }
    return {key, key};
}

// Cell (row, column) of a grid of DEVICE when both are on it, or none; the mousepad and the headset
// take the cell alone, as row 0.
template <Device device, std::size_t cellArgument>
PaintedCells oneCell(const ExportArguments& arguments) {
    const DeviceDescription& description = descriptionOf(device);
    // cellArgument is both the index of the column argument and the sign of whether a row comes
    // before it. Keyboard arguments 4, 21 give cell 109; mousepad argument 7 gives row 0, cell 7.
    const std::int64_t row = cellArgument == 0 ? 0 : std::int64_t{truncatedArgument(arguments[0])};
    const std::int64_t column = truncatedArgument(arguments[cellArgument]);
    CellSet cell;
    if (row >= 0 && row < description.rows && column >= 0 && column < description.columns)
        cell.set(static_cast<std::size_t>(row * description.columns + column));
    return {cell, cell};
}

}  // namespace

#define KELVIX_ENTRY(function, ...) entry<&function>(#function, __VA_ARGS__)
#define KELVIX_ADD_ENTRY(function, effect, ...) addEntry<&function, effect>(#function, __VA_ARGS__)

const std::vector<ExportUnderTest>& exportsUnderTest() {
    using enum ExportKind;
    using enum DeviceIndex;  // Device names it too; clang 14 takes no alias here
    static const std::vector<ExportUnderTest> table = {
        KELVIX_ENTRY(RAZER_INIT, init),
        KELVIX_ENTRY(RAZER_FREE, free),
        KELVIX_ENTRY(KEYBOARD_DISPLAY_EFFECT, display, keyboard),
        KELVIX_ENTRY(MOUSE_DISPLAY_EFFECT, display, mouse),
        KELVIX_ENTRY(MOUSEPAD_DISPLAY_EFFECT, display, mousepad),
        KELVIX_ENTRY(HEADSET_DISPLAY_EFFECT, display, headset),
        KELVIX_ENTRY(KEYBOARD_EFFECT_END, end, keyboard),
        KELVIX_ENTRY(MOUSE_EFFECT_END, end, mouse),
        KELVIX_ENTRY(MOUSEPAD_EFFECT_END, end, mousepad),
        KELVIX_ENTRY(HEADSET_EFFECT_END, end, headset),
        KELVIX_ENTRY(KEYBOARD_CLEAR_ALL, clear, keyboard),
        KELVIX_ENTRY(MOUSE_CLEAR_ALL, clear, mouse),
        KELVIX_ENTRY(MOUSEPAD_CLEAR_ALL, clear, mousepad),
        KELVIX_ENTRY(HEADSET_CLEAR_ALL, clear, headset),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_STATIC_EFFECT, KeyboardStaticColourEffect, keyboard, &wholeDevice<keyboard>,
                         {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(MOUSE_ADD_STATIC_EFFECT, MouseStaticColourEffect, mouse, &wholeDevice<mouse>, {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(MOUSEPAD_ADD_STATIC_EFFECT, MousepadStaticColourEffect, mousepad, &wholeDevice<mousepad>,
                         {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(HEADSET_ADD_STATIC_EFFECT, HeadsetStaticColourEffect, headset, &wholeDevice<headset>,
                         {255, 32, 0, 0}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_HEALTHBAR_EFFECT, KeyboardHealthBarEffect, keyboard, &barRow<0>, {73, 100, 1}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT, KeyboardExperienceBarEffect, keyboard, &barRow<1>,
                         {420, 1000, 1}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_COOLDOWN_EFFECT, KeyboardCooldownBarEffect, keyboard, &cooldownColumn,
                         {2.5, 8, 0, 2}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_ARROW_UP_EFFECT, KeyboardArrowUpEffect, keyboard, &arrowCells, {128, 2, 3}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_DEATH_ANIMATION_EFFECT, KeyboardDeathAnimationEffect, keyboard,
                         &wholeDevice<keyboard>, {20, -1}),
        KELVIX_ADD_ENTRY(MOUSE_ADD_HEALTHBAR_EFFECT, MouseHealthBarEffect, mouse, &wholeDevice<mouse>, {73, 100, 1}),
        KELVIX_ADD_ENTRY(MOUSEPAD_ADD_HEALTHBAR_EFFECT, MousepadHealthBarEffect, mousepad, &wholeDevice<mousepad>,
                         {73, 100, 1}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_KEY_EFFECT, KeyboardKeyEffect, keyboard, &keyCells, {0x57, 0, 0, 255, 2}),
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_CELL_EFFECT, KeyboardCellColourEffect, keyboard, &oneCell<keyboard, 1>,
                         {4, 21, 255, 160, 0, 3}),
        KELVIX_ADD_ENTRY(MOUSE_ADD_CELL_EFFECT, MouseCellColourEffect, mouse, &oneCell<mouse, 1>, {2, 3, 0, 255, 0, 1}),
        KELVIX_ADD_ENTRY(MOUSEPAD_ADD_CELL_EFFECT, MousepadCellColourEffect, mousepad, &oneCell<mousepad, 0>,
                         {7, 255, 255, 255, 2}),
        KELVIX_ADD_ENTRY(HEADSET_ADD_CELL_EFFECT, HeadsetCellColourEffect, headset, &oneCell<headset, 0>,
                         {2, 0, 0, 255, 1}),
        KELVIX_ENTRY(KELVIX_VERSION, version),
        consoleEntry<&KELVIX_SET_CONSOLE>("KELVIX_SET_CONSOLE"),
        KELVIX_ENTRY(KELVIX_SET_DELIVERY, delivery),
        KELVIX_ENTRY(KELVIX_DEVICE_RESULT, deviceResult),
        KELVIX_ENTRY(KELVIX_STATUS, status),
    };
    return table;
}

std::int32_t truncatedArgument(double argument) {
    // The lower limit is one below the minimum because -2147483648.5 still truncates to a value
    // that fits. NaN needs its own test, as it fails both comparisons and converting it would be
    // undefined.
    if (std::isnan(argument) || argument <= -2147483649.0 || argument >= 2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(std::trunc(argument));
}

const ExportUnderTest* findExportUnderTest(std::string_view name) {
    for (const ExportUnderTest& candidate : exportsUnderTest())
        if (candidate.name == name) return &candidate;
    return nullptr;
}

}  // namespace kelvix::testing
