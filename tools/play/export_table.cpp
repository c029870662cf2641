#include "export_table.h"

namespace play {

const std::vector<ExportSignature>& exportTable() {
    static const std::vector<ExportSignature> table = {
        {"RAZER_INIT", {}},
        {"RAZER_FREE", {}},
        {"KEYBOARD_DISPLAY_EFFECT", {}},
        {"MOUSE_DISPLAY_EFFECT", {}},
        {"MOUSEPAD_DISPLAY_EFFECT", {}},
        {"HEADSET_DISPLAY_EFFECT", {}},
        {"KEYBOARD_EFFECT_END", {}},
        {"MOUSE_EFFECT_END", {}},
        {"MOUSEPAD_EFFECT_END", {}},
        {"HEADSET_EFFECT_END", {}},
        {"KEYBOARD_CLEAR_ALL", {}},
        {"MOUSE_CLEAR_ALL", {}},
        {"MOUSEPAD_CLEAR_ALL", {}},
        {"HEADSET_CLEAR_ALL", {}},
        {"KEYBOARD_ADD_STATIC_EFFECT", {"red", "green", "blue", "priority"}},
        {"MOUSE_ADD_STATIC_EFFECT", {"red", "green", "blue", "priority"}},
        {"MOUSEPAD_ADD_STATIC_EFFECT", {"red", "green", "blue", "priority"}},
        {"HEADSET_ADD_STATIC_EFFECT", {"red", "green", "blue", "priority"}},
        {"KEYBOARD_ADD_HEALTHBAR_EFFECT", {"value", "maximum", "priority"}},
        {"KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT", {"value", "maximum", "priority"}},
        {"KEYBOARD_ADD_COOLDOWN_EFFECT", {"value", "maximum", "columnOffset", "priority"}},
        {"KEYBOARD_ADD_ARROW_UP_EFFECT", {"grey", "rowOffset", "priority"}},
        {"KEYBOARD_ADD_DEATH_ANIMATION_EFFECT", {"step", "priority"}},
        {"MOUSE_ADD_HEALTHBAR_EFFECT", {"value", "maximum", "priority"}},
        {"MOUSEPAD_ADD_HEALTHBAR_EFFECT", {"value", "maximum", "priority"}},
    };
    return table;
}

const ExportSignature* findExport(std::string_view name) {
    for (const ExportSignature& signature : exportTable())
        if (signature.name == name) return &signature;
    return nullptr;
}

}  // namespace play
