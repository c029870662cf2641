// What the checks need to know of each export, read from the export table's names alone: the
// device it works on (its name's first word) and whether it displays.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "checked/check_reports.h"
#include "exports/export_table.h"

namespace kelvix::checked {

enum class Role : unsigned char { display, sdkInit, sdkFree, other, unchecked };

struct ExportRole {
    std::optional<Subject> subject;  // none for an export that touches no device or SDK state
    Role role;
    std::string_view device;  // "KEYBOARD", ..., the first word of its device's exports
};

constexpr ExportRole roleOf(std::string_view name) noexcept {
    constexpr std::string_view display = "_DISPLAY_EFFECT";
    const bool displays = name.size() > display.size() && name.substr(name.size() - display.size()) == display;
    const Role deviceRole = displays ? Role::display : Role::other;
    // MOUSEPAD_ before MOUSE_: the one is a prefix of the other.
    if (name.starts_with("MOUSEPAD_")) return {Subject::mousepad, deviceRole, "MOUSEPAD"};
    if (name.starts_with("MOUSE_")) return {Subject::mouse, deviceRole, "MOUSE"};
    if (name.starts_with("KEYBOARD_")) return {Subject::keyboard, deviceRole, "KEYBOARD"};
    if (name.starts_with("HEADSET_")) return {Subject::headset, deviceRole, "HEADSET"};
    if (name == "RAZER_INIT") return {Subject::sdk, Role::sdkInit, {}};
    if (name == "RAZER_FREE") return {Subject::sdk, Role::sdkFree, {}};
    // Switching the delivery waits for the sending thread: beside any other call it is a mistake,
    // as RAZER_INIT is.
    if (name == "KELVIX_SET_DELIVERY") return {Subject::sdk, Role::other, {}};
    return {std::nullopt, Role::unchecked, {}};
}

// The export table's index of NAME; the table's size when it has none.
constexpr std::size_t exportIndex(std::string_view name) noexcept {
    std::size_t index = 0;
    while (index < std::size(exportSignatures) && exportSignatures[index].name != name) ++index;
    return index;
}

// Every export has its place: a new export whose name fits no device fails here until it is given one.
constexpr bool everyExportHasARole() noexcept {
    for (const ExportSignature& signature : exportSignatures)
        if (roleOf(signature.name).role == Role::unchecked && signature.name != "KELVIX_VERSION" &&
            signature.name != "KELVIX_DEVICE_RESULT")
            return false;
    return true;
}
static_assert(everyExportHasARole(), "an export that names no device: say in roleOf what it works on");

}  // namespace kelvix::checked
