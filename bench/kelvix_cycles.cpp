// The game's side of each cycle: nothing but export calls, in the order a game makes them.
#include "cycles.h"
#include "kelvix.h"

namespace bench {

// A background, the two bars over it, two cooldowns over those and the arrow on top.
void kelvixKeyboardCycle(const GameFrame& game) {
    KEYBOARD_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    KEYBOARD_ADD_HEALTHBAR_EFFECT(game.health, game.maximumHealth, 1);
    KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(game.experience, game.maximumExperience, 1);
    for (std::size_t i = 0; i < game.cooldowns.size(); ++i)
        KEYBOARD_ADD_COOLDOWN_EFFECT(game.cooldowns[i], game.maximumCooldown, game.cooldownOffsets[i], 2);
    KEYBOARD_ADD_ARROW_UP_EFFECT(game.arrowGrey, game.arrowRow, 3);
    KEYBOARD_DISPLAY_EFFECT();
    KEYBOARD_EFFECT_END();
}

void kelvixMouseCycle(const GameFrame& game) {
    MOUSE_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    MOUSE_ADD_HEALTHBAR_EFFECT(game.health, game.maximumHealth, 1);
    MOUSE_DISPLAY_EFFECT();
    MOUSE_EFFECT_END();
}

void kelvixMousepadCycle(const GameFrame& game) {
    MOUSEPAD_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    MOUSEPAD_ADD_HEALTHBAR_EFFECT(game.health, game.maximumHealth, 1);
    MOUSEPAD_DISPLAY_EFFECT();
    MOUSEPAD_EFFECT_END();
}

void kelvixHeadsetCycle(const GameFrame& game) {
    HEADSET_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    HEADSET_DISPLAY_EFFECT();
    HEADSET_EFFECT_END();
}

// The keys that move the player in blue over the background, and the ability's key in white while
// it is ready.
void kelvixKeysCycle(const GameFrame& game) {
    KEYBOARD_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    for (const double key : game.moveKeys)
        KEYBOARD_ADD_KEY_EFFECT(key, game.moveColour[0], game.moveColour[1], game.moveColour[2], 1);
    if (game.abilityReady())
        KEYBOARD_ADD_KEY_EFFECT(game.abilityKey, game.abilityColour[0], game.abilityColour[1], game.abilityColour[2], 2);
    KEYBOARD_DISPLAY_EFFECT();
    KEYBOARD_EFFECT_END();
}

void kelvixGameFrame(const GameFrame& game) {
    kelvixKeyboardCycle(game);
    kelvixMouseCycle(game);
    kelvixMousepadCycle(game);
    kelvixHeadsetCycle(game);
}

}  // namespace bench
