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
    KELVIX_PFN_KELVIX_SET_DELIVERY setDelivery;
    KELVIX_PFN_KELVIX_STATUS status;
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
#define FIND(field, name) \
    ((lighting->field = (KELVIX_PFN_##name)(void (*)(void))GetProcAddress(module, #name)) != NULL || missing(#name))

/* Says which function kelvix.dll lacks (a DLL of another version, or not Kelvix's); always 0. */
static int missing(const char* name) {
    printf("kelvix.dll has no function %s: lighting is off\n", name);
    return 0;
}

/* Says why kelvix.dll could not be loaded, as Windows gives it: the error, its text and what to do. */
static void reportLoadFailure(DWORD error) {
    const char* bits = sizeof(void*) == 8 ? "64-bit" : "32-bit";
    const char* otherBits = sizeof(void*) == 8 ? "32-bit" : "64-bit";
    char text[256] = "";
    size_t i;
    size_t length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0, text,
                                   sizeof text, NULL);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ')) text[--length] = '\0';
    printf("kelvix.dll could not be loaded: Windows error %lu (", (unsigned long)error);
    for (i = 0; i < length; ++i) { /* some of the system's texts name the file as %1 */
        if (text[i] == '%' && text[i + 1] == '1') {
            printf("kelvix.dll");
            ++i;
        } else {
            putchar(text[i]);
        }
    }
    printf(")");
    if (error == ERROR_MOD_NOT_FOUND) {
        printf(": there is no kelvix.dll beside the game; copy it there (or a DLL it needs is missing)");
    } else if (error == ERROR_BAD_EXE_FORMAT) {
        printf(": kelvix.dll is probably a %s DLL; this %s game needs the %s one beside it (%s in the release)",
               otherBits, bits, bits, sizeof(void*) == 8 ? "x64/kelvix.dll" : "x86/kelvix.dll");
    }
    printf("; lighting is off\n");
}

/* Loads kelvix.dll from the game's folder and finds every function; 0, after one line saying why,
 * when it cannot. KELVIX_VERSION came with the key effects (0.2.0): a kelvix.dll without it is too
 * old, and one older than the header lacks what the header has (KELVIX_STATUS came in 0.4.0). */
static int loadLighting(struct Lighting* lighting) {
    const HMODULE module = LoadLibraryA("kelvix.dll");
    if (module == NULL) {
        reportLoadFailure(GetLastError());
        return 0;
    }
    if (!(FIND(version, KELVIX_VERSION))) return 0;
    if (lighting->version() < KELVIX_VERSION_NUMBER) {
        printf("kelvix.dll %.0f is older than kelvix.h %d: lighting is off\n", lighting->version(), KELVIX_VERSION_NUMBER);
        return 0;
    }
    return FIND(setDelivery, KELVIX_SET_DELIVERY) && FIND(status, KELVIX_STATUS) && FIND(init, RAZER_INIT) && FIND(free, RAZER_FREE) && FIND(keyboardKey, KEYBOARD_ADD_KEY_EFFECT) &&
           FIND(keyboardStatic, KEYBOARD_ADD_STATIC_EFFECT) && FIND(keyboardHealth, KEYBOARD_ADD_HEALTHBAR_EFFECT) &&
           FIND(keyboardCooldown, KEYBOARD_ADD_COOLDOWN_EFFECT) &&
           FIND(keyboardDeath, KEYBOARD_ADD_DEATH_ANIMATION_EFFECT) &&
           FIND(keyboardDisplay, KEYBOARD_DISPLAY_EFFECT) && FIND(keyboardEnd, KEYBOARD_EFFECT_END) &&
           FIND(mouseHealth, MOUSE_ADD_HEALTHBAR_EFFECT) && FIND(mouseDisplay, MOUSE_DISPLAY_EFFECT) &&
           FIND(mouseEnd, MOUSE_EFFECT_END) && FIND(mousepadHealth, MOUSEPAD_ADD_HEALTHBAR_EFFECT) &&
           FIND(mousepadDisplay, MOUSEPAD_DISPLAY_EFFECT) && FIND(mousepadEnd, MOUSEPAD_EFFECT_END);
}

enum { FRAME_MILLISECONDS = 33, LIVING_FRAMES = 26, COOLDOWN_FRAMES = 10, DEATH_STEPS = 35 };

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

int main(void) {
    struct Lighting lighting;
    int frame;
    int lit;
    double started;
    if (!loadLighting(&lighting)) return 0;
    /* The frames go to Kelvix's own thread: a slow or restarting lighting service never holds up a
     * frame, nor does RAZER_INIT, which hands Init to that thread and returns KELVIX_PENDING at once. */
    lighting.setDelivery(1.0);
    /* Without an SDK nothing would be shown: the game plays on and leaves the lighting alone. Frames
     * displayed while Init is under way light the devices once it succeeds. */
    started = lighting.init();
    lit = started == 0.0 || started == KELVIX_PENDING;
    if (!lit) printf("lighting is off (RAZER_INIT returned %.0f)\n", started);
    printf("Lighting: %s\n", lightingState(lighting.status()));

    for (frame = 0; frame < LIVING_FRAMES; ++frame) {
        const double health = 100.0 - 4.0 * frame;
        if (!lit) {
            Sleep(FRAME_MILLISECONDS);
            continue;
        }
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
        if (lit) {
            lighting.keyboardDeath(frame, 0.0);
            lighting.keyboardDisplay();
            lighting.keyboardEnd();
        }
        Sleep(FRAME_MILLISECONDS);
    }
    printf("game over after %d frames\n", LIVING_FRAMES + DEATH_STEPS);
    printf("Lighting: %s\n", lightingState(lighting.status()));

    if (lit) lighting.free();
    return 0;
}
