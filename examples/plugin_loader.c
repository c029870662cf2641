/*
 * plugin_loader.c: the game of game_loop.c for an engine that loads its plugins itself. Nothing
 * is linked: kelvix.dll is loaded with LoadLibrary when the game starts, each function is found
 * with GetProcAddress under its own name, and the game runs without lighting when the DLL or a
 * function is missing.
 *
 * INTEGRATION.md, "Loading kelvix.dll yourself", has its build lines.
 */
#include <stdio.h>
#include <windows.h>

#include <kelvix.h>

/* The functions this game calls, found once at start. */
struct Lighting {
    KELVIX_PFN_RAZER_INIT init;
    KELVIX_PFN_RAZER_FREE free;
    KELVIX_PFN_KELVIX_VERSION version;
    KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT keyboardStatic;
    KELVIX_PFN_KEYBOARD_ADD_HEALTHBAR_EFFECT keyboardHealth;
    KELVIX_PFN_KEYBOARD_ADD_COOLDOWN_EFFECT keyboardCooldown;
    KELVIX_PFN_KEYBOARD_ADD_DEATH_ANIMATION_EFFECT keyboardDeath;
    KELVIX_PFN_KEYBOARD_ADD_KEY_EFFECT keyboardKey;
    KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT keyboardDisplay;
    KELVIX_PFN_KEYBOARD_EFFECT_END keyboardEnd;
    KELVIX_PFN_MOUSE_ADD_HEALTHBAR_EFFECT mouseHealth;
    KELVIX_PFN_MOUSE_DISPLAY_EFFECT mouseDisplay;
    KELVIX_PFN_MOUSE_EFFECT_END mouseEnd;
    KELVIX_PFN_MOUSEPAD_ADD_HEALTHBAR_EFFECT mousepadHealth;
    KELVIX_PFN_MOUSEPAD_DISPLAY_EFFECT mousepadDisplay;
    KELVIX_PFN_MOUSEPAD_EFFECT_END mousepadEnd;
};

/* GetProcAddress returns a generic procedure; each is cast to its own type where it is stored. */
#define FIND(field, name) (lighting->field = (KELVIX_PFN_##name)(void (*)(void))GetProcAddress(module, #name)) != NULL

/* Loads kelvix.dll from the game's folder and finds every function; 0 when anything is missing.
 * KELVIX_VERSION came with the key effects (0.2.0): a kelvix.dll without it is too old. */
static int loadLighting(struct Lighting* lighting) {
    const HMODULE module = LoadLibraryA("kelvix.dll");
    if (module == NULL) return 0;
    if (!(FIND(version, KELVIX_VERSION)) || lighting->version() < KELVIX_VERSION_NUMBER) return 0;
    return FIND(init, RAZER_INIT) && FIND(free, RAZER_FREE) && FIND(keyboardKey, KEYBOARD_ADD_KEY_EFFECT) &&
           FIND(keyboardStatic, KEYBOARD_ADD_STATIC_EFFECT) && FIND(keyboardHealth, KEYBOARD_ADD_HEALTHBAR_EFFECT) &&
           FIND(keyboardCooldown, KEYBOARD_ADD_COOLDOWN_EFFECT) &&
           FIND(keyboardDeath, KEYBOARD_ADD_DEATH_ANIMATION_EFFECT) &&
           FIND(keyboardDisplay, KEYBOARD_DISPLAY_EFFECT) && FIND(keyboardEnd, KEYBOARD_EFFECT_END) &&
           FIND(mouseHealth, MOUSE_ADD_HEALTHBAR_EFFECT) && FIND(mouseDisplay, MOUSE_DISPLAY_EFFECT) &&
           FIND(mouseEnd, MOUSE_EFFECT_END) && FIND(mousepadHealth, MOUSEPAD_ADD_HEALTHBAR_EFFECT) &&
           FIND(mousepadDisplay, MOUSEPAD_DISPLAY_EFFECT) && FIND(mousepadEnd, MOUSEPAD_EFFECT_END);
}

enum { FRAME_MILLISECONDS = 33, LIVING_FRAMES = 26, COOLDOWN_FRAMES = 10, DEATH_STEPS = 35 };

int main(void) {
    struct Lighting lighting;
    int frame;
    if (!loadLighting(&lighting)) {
        printf("kelvix.dll is missing, older than 0.2.0 or incomplete: lighting is off\n");
        return 0;
    }
    lighting.init();

    for (frame = 0; frame < LIVING_FRAMES; ++frame) {
        const double health = 100.0 - 4.0 * frame;
        lighting.keyboardStatic(0.0, 0.0, 40.0, 0.0);
        lighting.keyboardHealth(health, 100.0, 1.0);
        lighting.keyboardCooldown((double)(frame % COOLDOWN_FRAMES), COOLDOWN_FRAMES, 0.0, 1.0);
        lighting.keyboardKey('W', 0.0, 0.0, 255.0, 2.0); /* the keys that move the player */
        lighting.keyboardKey('A', 0.0, 0.0, 255.0, 2.0);
        lighting.keyboardKey('S', 0.0, 0.0, 255.0, 2.0);
        lighting.keyboardKey('D', 0.0, 0.0, 255.0, 2.0);
        if (frame % COOLDOWN_FRAMES == 0) lighting.keyboardKey('Q', 255.0, 255.0, 255.0, 2.0); /* ready again */
        lighting.keyboardDisplay();
        lighting.keyboardEnd();
        lighting.mouseHealth(health, 100.0, 0.0);
        lighting.mouseDisplay();
        lighting.mouseEnd();
        lighting.mousepadHealth(health, 100.0, 0.0);
        lighting.mousepadDisplay();
        lighting.mousepadEnd();
        Sleep(FRAME_MILLISECONDS);
    }
    for (frame = 0; frame < DEATH_STEPS; ++frame) {
        lighting.keyboardDeath(frame, 0.0);
        lighting.keyboardDisplay();
        lighting.keyboardEnd();
        Sleep(FRAME_MILLISECONDS);
    }
    printf("game over after %d frames\n", LIVING_FRAMES + DEATH_STEPS);

    lighting.free();
    return 0;
}
