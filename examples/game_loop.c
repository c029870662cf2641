/*
 * game_loop.c: a small game lighting the player's devices through kelvix.dll, linked with its
 * import library. The player's health drains over a few seconds while an ability's cooldown
 * recovers again and again; W, A, S and D, the keys that move the player, are lit blue, and the
 * key the ability is bound to (Q) flashes white whenever the ability is ready; the mouse and the
 * mousepad follow health; then the keyboard plays the death animation.
 *
 * INTEGRATION.md, "Building a game with Kelvix", has its build lines for Microsoft's compiler,
 * mingw and CMake; kelvix.dll of the game's bitness goes beside the game's executable.
 */
#include <stdio.h>
#include <windows.h> /* Sleep */

#include <kelvix.h>

enum {
    FRAME_MILLISECONDS = 33, /* 30 frames a second: the vendor's service shows about one in 10 ms */
    LIVING_FRAMES = 26,      /* health 100 down to 0 */
    COOLDOWN_FRAMES = 10,    /* the ability is used again each time its cooldown is over */
    DEATH_STEPS = 35         /* steps 0 to 34 of the death animation */
};
static const double MAXIMUM_HEALTH = 100.0;

/* The game's bindings, as Windows virtual-key codes: a letter's code is its capital's character. */
static const char MOVE_KEYS[] = {'W', 'A', 'S', 'D'};
static const char ABILITY_KEY = 'Q';

/* The lighting as a game's settings screen shows it, from KELVIX_STATUS(), which answers at once
 * whatever the vendor's service does. */
static const char* lightingState(double status) {
    if (status == 0.0) return "on";
    if (status == KELVIX_SDK_NOT_LOADED) return "not installed";
    if (status == KELVIX_PENDING) return "starting";
    if (status == KELVIX_RZRESULT_SERVICE_NOT_ACTIVE) return "service not running";
    if (status == KELVIX_NOT_ANSWERING) return "not answering";
    return "off";
}

/* One game frame while the player lives: every device is added to, displayed and ended. */
static void showLiving(double health, int cooldown) {
    int key;
    KEYBOARD_ADD_STATIC_EFFECT(0.0, 0.0, 40.0, 0.0); /* a dim blue under everything */
    KEYBOARD_ADD_HEALTHBAR_EFFECT(health, MAXIMUM_HEALTH, 1.0);
    KEYBOARD_ADD_COOLDOWN_EFFECT(cooldown, COOLDOWN_FRAMES, 0.0, 1.0); /* column 17: Page Up, Page Down */
    for (key = 0; key < (int)sizeof MOVE_KEYS; ++key) KEYBOARD_ADD_KEY_EFFECT(MOVE_KEYS[key], 0.0, 0.0, 255.0, 2.0);
    /* The ability is ready again: its key flashes white for a frame. */
    if (cooldown == 0) KEYBOARD_ADD_KEY_EFFECT(ABILITY_KEY, 255.0, 255.0, 255.0, 2.0);
    KEYBOARD_DISPLAY_EFFECT();
    KEYBOARD_EFFECT_END();

    MOUSE_ADD_HEALTHBAR_EFFECT(health, MAXIMUM_HEALTH, 0.0);
    MOUSE_DISPLAY_EFFECT();
    MOUSE_EFFECT_END();

    MOUSEPAD_ADD_HEALTHBAR_EFFECT(health, MAXIMUM_HEALTH, 0.0);
    MOUSEPAD_DISPLAY_EFFECT();
    MOUSEPAD_EFFECT_END();
}

int main(void) {
    int frame;
    double started;
    int lit;
    /* The frames go to Kelvix's own thread: a slow or restarting lighting service never holds up a
     * frame, nor does RAZER_INIT, which hands Init to that thread and returns KELVIX_PENDING at once. */
    KELVIX_SET_DELIVERY(1.0);
    started = RAZER_INIT();
    /* Without an SDK nothing would be shown: the game plays on and leaves the lighting alone. Frames
     * displayed while Init is under way (or tried again once a second, while the service is not
     * running yet) light the devices once it succeeds: the game goes on displaying then. */
    lit = started == 0.0 || started == KELVIX_PENDING;
    if (KELVIX_VERSION() < KELVIX_VERSION_NUMBER) {
        /* An older kelvix.dll than the header: a real game would leave out what it lacks. */
        printf("kelvix.dll %.0f is older than kelvix.h %d\n", KELVIX_VERSION(), KELVIX_VERSION_NUMBER);
    }
    /* No SDK: the game plays on, the devices stay dark. */
    if (!lit) printf("lighting is off (RAZER_INIT returned %.0f)\n", started);
    printf("Lighting: %s\n", lightingState(KELVIX_STATUS()));

    for (frame = 0; frame < LIVING_FRAMES; ++frame) {
        const double health = MAXIMUM_HEALTH - 4.0 * frame;
        if (lit) showLiving(health, frame % COOLDOWN_FRAMES);
        Sleep(FRAME_MILLISECONDS);
    }
    for (frame = 0; frame < DEATH_STEPS; ++frame) {
        if (lit) {
            KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(frame, 0.0);
            KEYBOARD_DISPLAY_EFFECT();
            KEYBOARD_EFFECT_END();
        }
        Sleep(FRAME_MILLISECONDS);
    }
    printf("game over after %d frames\n", LIVING_FRAMES + DEATH_STEPS);
    printf("Lighting: %s\n", lightingState(KELVIX_STATUS()));

    if (lit) RAZER_FREE();
    return 0;
}
