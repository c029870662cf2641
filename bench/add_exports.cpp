/*
 * Pairs each ADD export, called with fixed arguments, with the END export of the same device, so
 * that a loop can measure one ADD and then empty the list. A compile-time check ties the rows by
 * name to Kelvix's own table of exports. A separate function supplies repeatable priorities for
 * adding in mixed order.
 */
#include "add_exports.h"

#include <iterator>
#include <random>
#include <string_view>

#include "interface/export_table.h"
#include "kelvix.h"

namespace bench {

namespace {

// Captureless lambdas convert to plain function pointers, which lets the check below read the
// table at compile time. A row's END must belong to the device its ADD fills, or the list would
// grow from one measured call to the next.
constexpr AddExport addTable[] = {
    {"KEYBOARD_ADD_STATIC_EFFECT", [] { KEYBOARD_ADD_STATIC_EFFECT(20, 40, 90, 0); }, &KEYBOARD_EFFECT_END},
    {"MOUSE_ADD_STATIC_EFFECT", [] { MOUSE_ADD_STATIC_EFFECT(20, 40, 90, 0); }, &MOUSE_EFFECT_END},
    {"MOUSEPAD_ADD_STATIC_EFFECT", [] { MOUSEPAD_ADD_STATIC_EFFECT(20, 40, 90, 0); }, &MOUSEPAD_EFFECT_END},
    {"HEADSET_ADD_STATIC_EFFECT", [] { HEADSET_ADD_STATIC_EFFECT(20, 40, 90, 0); }, &HEADSET_EFFECT_END},
    {"KEYBOARD_ADD_HEALTHBAR_EFFECT", [] { KEYBOARD_ADD_HEALTHBAR_EFFECT(50, 100, 1); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT", [] { KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(50, 100, 1); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_COOLDOWN_EFFECT", [] { KEYBOARD_ADD_COOLDOWN_EFFECT(3, 8, 2, 2); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_ARROW_UP_EFFECT", [] { KEYBOARD_ADD_ARROW_UP_EFFECT(128, 1, 3); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_DEATH_ANIMATION_EFFECT", [] { KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(20, 4); }, &KEYBOARD_EFFECT_END},
    {"MOUSE_ADD_HEALTHBAR_EFFECT", [] { MOUSE_ADD_HEALTHBAR_EFFECT(75, 100, 1); }, &MOUSE_EFFECT_END},
    {"MOUSEPAD_ADD_HEALTHBAR_EFFECT", [] { MOUSEPAD_ADD_HEALTHBAR_EFFECT(75, 100, 1); }, &MOUSEPAD_EFFECT_END},
    {"KEYBOARD_ADD_KEY_EFFECT", [] { KEYBOARD_ADD_KEY_EFFECT(0x57, 0, 0, 255, 2); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_CELL_EFFECT", [] { KEYBOARD_ADD_CELL_EFFECT(4, 21, 255, 160, 0, 3); }, &KEYBOARD_EFFECT_END},
    {"KEYBOARD_ADD_SCANCODE_EFFECT", [] { KEYBOARD_ADD_SCANCODE_EFFECT(0x11, 0, 0, 255, 2); }, &KEYBOARD_EFFECT_END},
    {"MOUSE_ADD_CELL_EFFECT", [] { MOUSE_ADD_CELL_EFFECT(2, 3, 0, 255, 0, 1); }, &MOUSE_EFFECT_END},
    {"MOUSEPAD_ADD_CELL_EFFECT", [] { MOUSEPAD_ADD_CELL_EFFECT(7, 255, 255, 255, 2); }, &MOUSEPAD_EFFECT_END},
    {"HEADSET_ADD_CELL_EFFECT", [] { HEADSET_ADD_CELL_EFFECT(2, 0, 0, 255, 1); }, &HEADSET_EFFECT_END},
};

// Every ADD export of Kelvix's table is measured, once.
constexpr bool measuresEveryAdd() {
    std::size_t adds = 0;
    for (const kelvix::ExportSignature& signature : kelvix::exportSignatures) {
        if (signature.name.find("_ADD_") == std::string_view::npos) continue;
        ++adds;
        std::size_t measured = 0;
        for (const AddExport& add : addTable) measured += std::string_view{add.name} == signature.name ? 1u : 0u;
        // Zero means an export without a row; two means a row copied without changing its name.
        if (measured != 1) return false;
    }
    // The loop starts from the exports, so a row that names none of them shows only here: 17
    // exports against 18 rows fails.
    return adds == std::size(addTable);
}
static_assert(measuresEveryAdd(), "the ADD exports measured are not those of the table of exports");

}  // namespace

std::span<const AddExport> addExports() { return addTable; }

// Both bounds can be drawn and the values are whole numbers, so a long list can hold equal
// priorities.
std::vector<double> randomPriorities(std::size_t count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> priority(-1000, 1000);
    std::vector<double> priorities(count);
    for (double& p : priorities) p = priority(random);
    return priorities;
}

}  // namespace bench
