/* kelvix.h as a C game includes it, alone: every function has the type of its KELVIX_PFN_ pointer,
 * the constants are integer constant expressions, and the version is the project's. */
#include "kelvix.h"

#if KELVIX_VERSION_MAJOR != KELVIX_EXPECTED_VERSION_MAJOR || KELVIX_VERSION_MINOR != KELVIX_EXPECTED_VERSION_MINOR || \
    KELVIX_VERSION_PATCH != KELVIX_EXPECTED_VERSION_PATCH
#error "kelvix.h names another version than the project's"
#endif

/* An incompatible pointer is an error under -Werror: each line checks a declaration against its type. */
static const KELVIX_PFN_RAZER_INIT razerInit = &RAZER_INIT;
static const KELVIX_PFN_RAZER_FREE razerFree = &RAZER_FREE;
/* The match covers the whole function type: result, calling convention and parameters. A cast on
   the right-hand side would silence the very mismatch these lines exist to catch. */
static const KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT keyboardDisplay = &KEYBOARD_DISPLAY_EFFECT;
static const KELVIX_PFN_KEYBOARD_EFFECT_END keyboardEnd = &KEYBOARD_EFFECT_END;
static const KELVIX_PFN_KEYBOARD_CLEAR_ALL keyboardClear = &KEYBOARD_CLEAR_ALL;
static const KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT keyboardStatic = &KEYBOARD_ADD_STATIC_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_HEALTHBAR_EFFECT keyboardHealth = &KEYBOARD_ADD_HEALTHBAR_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT keyboardExperience = &KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_COOLDOWN_EFFECT keyboardCooldown = &KEYBOARD_ADD_COOLDOWN_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_ARROW_UP_EFFECT keyboardArrow = &KEYBOARD_ADD_ARROW_UP_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_DEATH_ANIMATION_EFFECT keyboardDeath = &KEYBOARD_ADD_DEATH_ANIMATION_EFFECT;
static const KELVIX_PFN_MOUSE_DISPLAY_EFFECT mouseDisplay = &MOUSE_DISPLAY_EFFECT;
static const KELVIX_PFN_MOUSE_EFFECT_END mouseEnd = &MOUSE_EFFECT_END;
static const KELVIX_PFN_MOUSE_CLEAR_ALL mouseClear = &MOUSE_CLEAR_ALL;
static const KELVIX_PFN_MOUSE_ADD_STATIC_EFFECT mouseStatic = &MOUSE_ADD_STATIC_EFFECT;
static const KELVIX_PFN_MOUSE_ADD_HEALTHBAR_EFFECT mouseHealth = &MOUSE_ADD_HEALTHBAR_EFFECT;
static const KELVIX_PFN_MOUSEPAD_DISPLAY_EFFECT mousepadDisplay = &MOUSEPAD_DISPLAY_EFFECT;
static const KELVIX_PFN_MOUSEPAD_EFFECT_END mousepadEnd = &MOUSEPAD_EFFECT_END;
static const KELVIX_PFN_MOUSEPAD_CLEAR_ALL mousepadClear = &MOUSEPAD_CLEAR_ALL;
static const KELVIX_PFN_MOUSEPAD_ADD_STATIC_EFFECT mousepadStatic = &MOUSEPAD_ADD_STATIC_EFFECT;
static const KELVIX_PFN_MOUSEPAD_ADD_HEALTHBAR_EFFECT mousepadHealth = &MOUSEPAD_ADD_HEALTHBAR_EFFECT;
static const KELVIX_PFN_HEADSET_DISPLAY_EFFECT headsetDisplay = &HEADSET_DISPLAY_EFFECT;
static const KELVIX_PFN_HEADSET_EFFECT_END headsetEnd = &HEADSET_EFFECT_END;
static const KELVIX_PFN_HEADSET_CLEAR_ALL headsetClear = &HEADSET_CLEAR_ALL;
static const KELVIX_PFN_HEADSET_ADD_STATIC_EFFECT headsetStatic = &HEADSET_ADD_STATIC_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_KEY_EFFECT keyboardKey = &KEYBOARD_ADD_KEY_EFFECT;
/* Position carries no meaning in this list: the array in kelvixHeaderCompiles holds this pointer
   last, and only its presence there counts. */
static const KELVIX_PFN_KEYBOARD_ADD_SCANCODE_EFFECT keyboardScanCode = &KEYBOARD_ADD_SCANCODE_EFFECT;
static const KELVIX_PFN_KEYBOARD_ADD_CELL_EFFECT keyboardCell = &KEYBOARD_ADD_CELL_EFFECT;
static const KELVIX_PFN_MOUSE_ADD_CELL_EFFECT mouseCell = &MOUSE_ADD_CELL_EFFECT;
static const KELVIX_PFN_MOUSEPAD_ADD_CELL_EFFECT mousepadCell = &MOUSEPAD_ADD_CELL_EFFECT;
static const KELVIX_PFN_HEADSET_ADD_CELL_EFFECT headsetCell = &HEADSET_ADD_CELL_EFFECT;
/* KELVIX_VERSION must stay a function whose address can be taken, apart from the constant
   KELVIX_VERSION_NUMBER checked below. */
static const KELVIX_PFN_KELVIX_VERSION version = &KELVIX_VERSION;
static const KELVIX_PFN_KELVIX_SET_CONSOLE setConsole = &KELVIX_SET_CONSOLE;

/* Array sizes must be integer constant expressions in C89. */
typedef char keyboardCells[KELVIX_KEYBOARD_ROWS * KELVIX_KEYBOARD_COLUMNS];
/* A typedef reserves no storage, so these sizes cost nothing. A const int variable would not do
   for such a constant: C, unlike C++, does not count it as an integer constant expression. */
typedef char mouseCells[KELVIX_MOUSE_ROWS * KELVIX_MOUSE_COLUMNS];
typedef char padCells[KELVIX_MOUSEPAD_CELLS];
typedef char headsetCells[KELVIX_HEADSET_CELLS];
/* The comparison picks the array size: 1 when it holds, -1, which no compiler may accept, when it
   does not. Version 1.2.3 must give 10000 + 200 + 3 = 10203. Minor and patch have to stay below
   100 for numbers to be distinct: 1.0.100 and 1.1.0 would both give 10100. */
typedef char versionNumber[KELVIX_VERSION_NUMBER == KELVIX_EXPECTED_VERSION_MAJOR * 10000 +
                                                         KELVIX_EXPECTED_VERSION_MINOR * 100 +
                                                         KELVIX_EXPECTED_VERSION_PATCH
                               ? 1
                               : -1];
/* Both names stand for one value, so a game cannot tell the two cases apart by the code alone. */
typedef char failedIsNotLoaded[KELVIX_SDK_NOT_LOADED == KELVIX_RZRESULT_FAILED ? 1 : -1];
/* The sum itself means nothing; it only forces each term to be an integer constant expression. It
   must still come out positive to be an array size, so adding a negative code here can break the
   build though the code is right. */
typedef char codesAreCodes[KELVIX_RZRESULT_SUCCESS + KELVIX_RZRESULT_ACCESS_DENIED + KELVIX_RZRESULT_NOT_SUPPORTED +
                                   KELVIX_RZRESULT_INVALID_PARAMETER + KELVIX_RZRESULT_NOT_FOUND +
                                   KELVIX_RZRESULT_NOT_VALID_STATE + KELVIX_RZRESULT_INVALID + KELVIX_NOT_INITIALISED];

/* Uses every pointer, so that none is an unused variable. */
int kelvixHeaderCompiles(void);
/* External linkage keeps the function from being reported as unused itself, and the prototype
   before it satisfies compilers told to warn about a definition without one. */
int kelvixHeaderCompiles(void) {
    /* These are addresses of the pointer variables, not the function pointers themselves: standard
       C converts an object's address to const void* implicitly, but not a function pointer. A
       pointer added above needs an entry here too. */
    const void* const used[] = {&razerInit, &razerFree, &keyboardDisplay, &keyboardEnd, &keyboardClear,
                                &keyboardStatic, &keyboardHealth, &keyboardExperience, &keyboardCooldown,
                                &keyboardArrow, &keyboardDeath, &mouseDisplay, &mouseEnd, &mouseClear, &mouseStatic,
                                &mouseHealth, &mousepadDisplay, &mousepadEnd, &mousepadClear, &mousepadStatic,
                                &mousepadHealth, &headsetDisplay, &headsetEnd, &headsetClear, &headsetStatic,
                                &keyboardKey, &keyboardCell, &mouseCell, &mousepadCell, &headsetCell, &version,
                                &setConsole, &keyboardScanCode};
    /* The count comes from the array's type, 33 as listed, so it follows the list without a number
       to keep in step. */
    return (int)(sizeof used / sizeof used[0]);
}
