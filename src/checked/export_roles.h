// What the checks need to know of each export, read from the export table's names alone: the
// device it works on (its name's first word, its record's export prefix) and whether it displays or
// ends the device's frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "interface/device_table.h"
#include "checked/check_reports.h"
#include "interface/export_table.h"

namespace kelvix::checked {

enum class Role : unsigned char { display, ending, sdkInit, sdkFree, other, unchecked };

struct ExportRole {
    std::optional<Subject> subject;  // none for an export that touches no device or SDK state
    Role role;
    std::string_view device;  // "KEYBOARD", ..., the first word of its device's exports
};

constexpr ExportRole roleOf(std::string_view name) noexcept {
    constexpr std::string_view display = "_DISPLAY_EFFECT";
    const bool displays = name.size() > display.size() && name.substr(name.size() - display.size()) == display;
    const bool ends = name.ends_with("_EFFECT_END") || name.ends_with("_CLEAR_ALL");
    const Role deviceRole = displays ? Role::display : ends ? Role::ending : Role::other;
    for (const DeviceDescription& device : deviceTable) {
        // The prefix is a whole word: MOUSE_ is not the start of MOUSEPAD_'s exports.
        const std::string_view prefix = device.exportPrefix;
        if (name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] == '_')
            return {static_cast<Subject>(device.index), deviceRole, prefix};
    }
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
            signature.name != "KELVIX_SET_CONSOLE" && signature.name != "KELVIX_DEVICE_RESULT" &&
            signature.name != "KELVIX_STATUS")
            return false;
    return true;
}
static_assert(everyExportHasARole(), "an export that names no device: say in roleOf what it works on");

}  // namespace kelvix::checked
