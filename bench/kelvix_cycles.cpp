// The game's side of each cycle: nothing but export calls, in the order a game makes them.
#include "cycles.h"
#include "exports/exports.h"

namespace bench {

void kelvixKeyboardCycle(const GameFrame& game) {
    KEYBOARD_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    KEYBOARD_DISPLAY_EFFECT();
    KEYBOARD_EFFECT_END();
}

void kelvixMouseCycle(const GameFrame& game) {
    MOUSE_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    MOUSE_DISPLAY_EFFECT();
    MOUSE_EFFECT_END();
}

void kelvixMousepadCycle(const GameFrame& game) {
    MOUSEPAD_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    MOUSEPAD_DISPLAY_EFFECT();
    MOUSEPAD_EFFECT_END();
}

void kelvixHeadsetCycle(const GameFrame& game) {
    HEADSET_ADD_STATIC_EFFECT(game.red, game.green, game.blue, 0);
    HEADSET_DISPLAY_EFFECT();
    HEADSET_EFFECT_END();
}

void kelvixGameFrame(const GameFrame& game) {
    kelvixKeyboardCycle(game);
    kelvixMouseCycle(game);
    kelvixMousepadCycle(game);
    kelvixHeadsetCycle(game);
}

}  // namespace bench
