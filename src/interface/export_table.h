// Kelvix's exports, the one list that everything else is made from or checked against: the .def
// file, the public header, the scene player, the tests' tables.
// X(NAME, ARGUMENT_COUNT, (ARGUMENT NAMES)) for each, in the order of the .def file; every
// argument is a double and every result a double. The count is spelled out so that the
// preprocessor can pick the helpers below: a count that does not match the names fails to compile.
// The library, its tools and its tests all include it; it holds no code, only the list. New exports
// join at the end: an export's place in the list is the fuzzer's byte code for it.
#ifndef KELVIX_EXPORT_TABLE_H
#define KELVIX_EXPORT_TABLE_H

#define KELVIX_EXPORT_TABLE(X)                                                      \
    X(RAZER_INIT, 0, ())                                                            \
    X(RAZER_FREE, 0, ())                                                            \
    X(KEYBOARD_DISPLAY_EFFECT, 0, ())                                               \
    X(MOUSE_DISPLAY_EFFECT, 0, ())                                                  \
    X(MOUSEPAD_DISPLAY_EFFECT, 0, ())                                               \
    X(HEADSET_DISPLAY_EFFECT, 0, ())                                                \
    X(KEYBOARD_EFFECT_END, 0, ())                                                   \
    X(MOUSE_EFFECT_END, 0, ())                                                      \
    X(MOUSEPAD_EFFECT_END, 0, ())                                                   \
    X(HEADSET_EFFECT_END, 0, ())                                                    \
    X(KEYBOARD_CLEAR_ALL, 0, ())                                                    \
    X(MOUSE_CLEAR_ALL, 0, ())                                                       \
    X(MOUSEPAD_CLEAR_ALL, 0, ())                                                    \
    X(HEADSET_CLEAR_ALL, 0, ())                                                     \
    X(KEYBOARD_ADD_STATIC_EFFECT, 4, (red, green, blue, priority))                  \
    X(MOUSE_ADD_STATIC_EFFECT, 4, (red, green, blue, priority))                     \
    X(MOUSEPAD_ADD_STATIC_EFFECT, 4, (red, green, blue, priority))                  \
    X(HEADSET_ADD_STATIC_EFFECT, 4, (red, green, blue, priority))                   \
    X(KEYBOARD_ADD_HEALTHBAR_EFFECT, 3, (value, maximum, priority))                 \
    X(KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT, 3, (value, maximum, priority))            \
    X(MOUSE_ADD_HEALTHBAR_EFFECT, 3, (value, maximum, priority))                    \
    X(MOUSEPAD_ADD_HEALTHBAR_EFFECT, 3, (value, maximum, priority))                 \
    X(KEYBOARD_ADD_COOLDOWN_EFFECT, 4, (value, maximum, columnOffset, priority))    \
    X(KEYBOARD_ADD_ARROW_UP_EFFECT, 3, (grey, rowOffset, priority))                 \
    X(KEYBOARD_ADD_DEATH_ANIMATION_EFFECT, 2, (step, priority))                     \
    X(KEYBOARD_ADD_KEY_EFFECT, 5, (key, red, green, blue, priority))                \
    X(KEYBOARD_ADD_CELL_EFFECT, 6, (row, column, red, green, blue, priority))       \
    X(MOUSE_ADD_CELL_EFFECT, 6, (row, column, red, green, blue, priority))          \
    X(MOUSEPAD_ADD_CELL_EFFECT, 5, (cell, red, green, blue, priority))              \
    X(HEADSET_ADD_CELL_EFFECT, 5, (cell, red, green, blue, priority))               \
    X(KELVIX_VERSION, 0, ())                                                        \
    X(KELVIX_SET_CONSOLE, 1, (on))                                                  \
    X(KELVIX_SET_DELIVERY, 1, (mode))                                               \
    X(KELVIX_DEVICE_RESULT, 1, (device))                                            \
    X(KELVIX_STATUS, 0, ())

// "double red, double green, ...": the parameter list of an export with ARGUMENTS.
#define KELVIX_EXPORT_PARAMETERS(count, arguments) KELVIX_EXPORT_PARAMETERS_##count arguments
#define KELVIX_EXPORT_PARAMETERS_0()
#define KELVIX_EXPORT_PARAMETERS_1(a) double a
#define KELVIX_EXPORT_PARAMETERS_2(a, b) double a, double b
#define KELVIX_EXPORT_PARAMETERS_3(a, b, c) double a, double b, double c
#define KELVIX_EXPORT_PARAMETERS_4(a, b, c, d) double a, double b, double c, double d
#define KELVIX_EXPORT_PARAMETERS_5(a, b, c, d, e) double a, double b, double c, double d, double e
#define KELVIX_EXPORT_PARAMETERS_6(a, b, c, d, e, f) double a, double b, double c, double d, double e, double f

// "\"red\", \"green\", ...": the names of an export's arguments as strings, for messages.
#define KELVIX_EXPORT_ARGUMENT_NAMES(count, arguments) KELVIX_EXPORT_ARGUMENT_NAMES_##count arguments
#define KELVIX_EXPORT_ARGUMENT_NAMES_0()
#define KELVIX_EXPORT_ARGUMENT_NAMES_1(a) #a
#define KELVIX_EXPORT_ARGUMENT_NAMES_2(a, b) #a, #b
#define KELVIX_EXPORT_ARGUMENT_NAMES_3(a, b, c) #a, #b, #c
#define KELVIX_EXPORT_ARGUMENT_NAMES_4(a, b, c, d) #a, #b, #c, #d
#define KELVIX_EXPORT_ARGUMENT_NAMES_5(a, b, c, d, e) #a, #b, #c, #d, #e
#define KELVIX_EXPORT_ARGUMENT_NAMES_6(a, b, c, d, e, f) #a, #b, #c, #d, #e, #f

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvix {

// One export as the table gives it, for checks made at compile time.
struct ExportSignature {
    std::string_view name;
    std::size_t arity;
    std::array<std::string_view, 6> arguments;  // the first ARITY are its arguments' names
};

#define KELVIX_EXPORT_SIGNATURE(name, count, arguments) \
    ExportSignature{#name, count, {KELVIX_EXPORT_ARGUMENT_NAMES(count, arguments)}},
inline constexpr ExportSignature exportSignatures[] = {KELVIX_EXPORT_TABLE(KELVIX_EXPORT_SIGNATURE)};
#undef KELVIX_EXPORT_SIGNATURE

}  // namespace kelvix

#endif  // KELVIX_EXPORT_TABLE_H
