#include "exports_under_test.h"

#include <utility>

#include "effects/static_color_effects.h"
#include "exports/exports.h"

namespace kelvix::testing {
namespace {

template <class Function>
struct ArgumentCount;
template <class... Doubles>
struct ArgumentCount<double(KELVIX_CDECL*)(Doubles...)> {
    static constexpr std::size_t value = sizeof...(Doubles);
};

template <auto function, std::size_t... index>
double callWith(const ExportArguments& arguments, std::index_sequence<index...>) {
    return function(arguments[index]...);
}

template <auto function>
double call(const ExportArguments& arguments) {
    return callWith<function>(arguments, std::make_index_sequence<ArgumentCount<decltype(function)>::value>{});
}

template <auto function>
ExportUnderTest entry(std::string_view name, ExportKind kind, Device device = Device::keyboard) {
    return {name, kind, device, ArgumentCount<decltype(function)>::value, &call<function>, nullptr, nullptr, {}};
}

template <auto function, class EffectType>
ExportUnderTest addEntry(std::string_view name, Device device, PaintedCells (*painted)(const ExportArguments&),
                         ExportArguments typical) {
    ExportUnderTest made = entry<function>(name, ExportKind::add, device);
    made.effect = &typeid(EffectType);
    made.painted = painted;
    made.typical = typical;
    return made;
}

CellSet firstCells(std::size_t count) {
    CellSet cells;
    for (std::size_t cell = 0; cell < count; ++cell) cells.set(cell);
    return cells;
}

// Effects that cover their whole device, whatever their arguments.
template <Device device>
PaintedCells wholeDevice(const ExportArguments&) {
    const CellSet all = firstCells(descriptionOf(device).cells());
    return {all, all};
}

}  // namespace

const DeviceDescription& descriptionOf(Device device) noexcept {
    switch (device) {
        case Device::keyboard: return keyboardDevice;
        case Device::mouse: return mouseDevice;
        case Device::mousepad: return mousepadDevice;
        case Device::headset: break;
    }
    return headsetDevice;
}

const char* createProcedureOf(Device device) noexcept {
    switch (device) {
        case Device::keyboard: return "CreateKeyboardEffect";
        case Device::mouse: return "CreateMouseEffect";
        case Device::mousepad: return "CreateMousepadEffect";
        case Device::headset: break;
    }
    return "CreateHeadsetEffect";
}

#define KELVIX_ENTRY(function, ...) entry<&function>(#function, __VA_ARGS__)
#define KELVIX_ADD_ENTRY(function, effect, ...) addEntry<&function, effect>(#function, __VA_ARGS__)

const std::vector<ExportUnderTest>& exportsUnderTest() {
    using enum ExportKind;
    using enum Device;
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
        KELVIX_ADD_ENTRY(KEYBOARD_ADD_STATIC_EFFECT, KeyboardStaticColorEffect, keyboard, &wholeDevice<keyboard>,
                         {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(MOUSE_ADD_STATIC_EFFECT, MouseStaticColorEffect, mouse, &wholeDevice<mouse>, {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(MOUSEPAD_ADD_STATIC_EFFECT, MousepadStaticColorEffect, mousepad, &wholeDevice<mousepad>,
                         {0, 0, 96, 0}),
        KELVIX_ADD_ENTRY(HEADSET_ADD_STATIC_EFFECT, HeadsetStaticColorEffect, headset, &wholeDevice<headset>,
                         {255, 32, 0, 0}),
    };
    return table;
}

const ExportUnderTest* findExportUnderTest(std::string_view name) {
    for (const ExportUnderTest& candidate : exportsUnderTest())
        if (candidate.name == name) return &candidate;
    return nullptr;
}

}  // namespace kelvix::testing
