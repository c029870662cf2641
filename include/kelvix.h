/*
 * kelvix.h: the functions of kelvix.dll, for games written in C or C++.
 *
 * Kelvix lights the player's keyboard, mouse, mousepad and headset. A game adds effects to a
 * device, displays the device, and ends the frame, once per game frame and device:
 *
 *     RAZER_INIT();                                      once, at start
 *     KEYBOARD_ADD_STATIC_EFFECT(0.0, 0.0, 40.0, 0.0);   every frame: a dim blue background
 *     KEYBOARD_ADD_HEALTHBAR_EFFECT(hp, hpMax, 1.0);     and the health bar over it
 *     KEYBOARD_ADD_KEY_EFFECT('W', 0.0, 0.0, 255.0, 2.0); W (virtual-key code 0x57) in blue
 *     KEYBOARD_DISPLAY_EFFECT();
 *     KEYBOARD_EFFECT_END();
 *     RAZER_FREE();                                      once, at the end
 *
 * Every function uses the cdecl calling convention, takes only doubles and returns a double.
 * Link against the import library (kelvix.lib, libkelvix.dll.a), or load kelvix.dll yourself and
 * find each function with GetProcAddress under its own name, cast to its KELVIX_PFN_ type:
 *
 *     KELVIX_PFN_RAZER_INIT razerInit =
 *         (KELVIX_PFN_RAZER_INIT)(void (*)(void))GetProcAddress(module, "RAZER_INIT");
 *
 * (the cast through void (*)(void) keeps gcc's -Wcast-function-type quiet).
 *
 * Numbers become integers by truncation toward zero; NaN and anything outside the signed 32-bit
 * range become -2147483648. A colour channel keeps the low 8 bits of its integer (256 is 0, -1 is
 * 255). Higher priorities paint over lower ones, equal priorities in the order they were added;
 * the priority is always the last argument. No function checks its arguments: any double is safe.
 *
 * Any floating-point environment is fine for every call: exception masks, rounding mode,
 * flush-to-zero and denormals-are-zero, x87 precision. Kelvix computes in its own and hands the
 * game's back exactly as it was.
 *
 * Threads: each device's functions (the KEYBOARD_, MOUSE_, MOUSEPAD_ and HEADSET_ groups below)
 * may be called from a thread of their own; two calls for the same device must not overlap.
 * RAZER_INIT and RAZER_FREE must not overlap any other call.
 *
 * Needs no other header; usable from C89 on and from C++.
 */
#ifndef KELVIX_H
#define KELVIX_H

/* The version of Kelvix this header describes. */
#define KELVIX_VERSION_MAJOR 0
#define KELVIX_VERSION_MINOR 4
#define KELVIX_VERSION_PATCH 0
#define KELVIX_VERSION_STRING "0.4.0"
/* The same as one number, what KELVIX_VERSION() returns: major x 10000 + minor x 100 + patch. */
#define KELVIX_VERSION_NUMBER (KELVIX_VERSION_MAJOR * 10000 + KELVIX_VERSION_MINOR * 100 + KELVIX_VERSION_PATCH)

/* The calling convention of every function: cdecl, the caller removes the arguments. */
#if defined(_WIN32)
#define KELVIX_CALL __cdecl
#else
#define KELVIX_CALL
#endif

/* How the functions are declared: imported from kelvix.dll. Define KELVIX_NO_DLLIMPORT when a
 * toolchain's import library is used without __declspec(dllimport). */
#if defined(_WIN32) && !defined(KELVIX_NO_DLLIMPORT)
#define KELVIX_API extern __declspec(dllimport)
#else
#define KELVIX_API extern
#endif

/* What RAZER_INIT and KELVIX_STATUS return when no SDK was loaded, or it lacks a procedure:
 * 0x80004005 as a signed 32-bit code, the same as the SDK's own RZRESULT_FAILED. */
#define KELVIX_SDK_NOT_LOADED (-2147467259)
/* What RAZER_INIT returns with KELVIX_SET_DELIVERY(1), and KELVIX_STATUS while Init has not answered:
 * Init was handed to Kelvix's sending thread (Windows' "I/O pending"). */
#define KELVIX_PENDING 997
/* What KELVIX_STATUS and KELVIX_DEVICE_RESULT return while a call has been inside the SDK for more
 * than a second: the vendor's service is not answering (Windows' "timeout"). */
#define KELVIX_NOT_ANSWERING 1460

/* The SDK's result codes that RAZER_INIT may return and that Kelvix's console lines name. */
#define KELVIX_RZRESULT_SUCCESS 0
#define KELVIX_RZRESULT_ACCESS_DENIED 5
#define KELVIX_RZRESULT_NOT_SUPPORTED 50
#define KELVIX_RZRESULT_INVALID_PARAMETER 87
#define KELVIX_RZRESULT_NOT_FOUND 1168
#define KELVIX_RZRESULT_NOT_VALID_STATE 5023
/* The vendor's service is not running (yet, or for now): Windows' ERROR_SERVICE_NOT_ACTIVE. */
#define KELVIX_RZRESULT_SERVICE_NOT_ACTIVE 1062
#define KELVIX_RZRESULT_INVALID (-1)
#define KELVIX_RZRESULT_FAILED (-2147467259)

/* What RAZER_FREE returns when the SDK was never initialised. */
#define KELVIX_NOT_INITIALISED 1

/* The devices' grids. A cell is (row, column), both from 0, stored row after row. */
#define KELVIX_KEYBOARD_ROWS 6
#define KELVIX_KEYBOARD_COLUMNS 22
#define KELVIX_MOUSE_ROWS 9
#define KELVIX_MOUSE_COLUMNS 7
#define KELVIX_MOUSEPAD_CELLS 15
#define KELVIX_HEADSET_CELLS 5

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Starting and stopping the SDK. Must not overlap any other call.
 */

/* Starts the SDK: 0 on success, the SDK's failure code, or KELVIX_SDK_NOT_LOADED. With
 * KELVIX_SET_DELIVERY(1) it never waits: KELVIX_PENDING while Init is called in the background
 * (KELVIX_STATUS tells how it went; frames displayed meanwhile go once it succeeds). */
KELVIX_API double KELVIX_CALL RAZER_INIT(void);
/* Stops the SDK: KELVIX_NOT_INITIALISED (1) when it was never started, otherwise 0. Waits at most
 * about a second in all for the pending frames and UnInit; nothing is sent after it but the
 * frames the game displays. */
KELVIX_API double KELVIX_CALL RAZER_FREE(void);

/*
 * Keyboard, 6 rows of 22 columns. May run on a thread of its own; its calls must not overlap.
 * Every function returns 0.
 */

/* Paints the keyboard's effects, lowest priority first, and sends its 6 x 22 frame. */
KELVIX_API double KELVIX_CALL KEYBOARD_DISPLAY_EFFECT(void);
/* Empties the keyboard's list; the keyboard keeps showing its last frame. */
KELVIX_API double KELVIX_CALL KEYBOARD_EFFECT_END(void);
/* Empties the keyboard's list. */
KELVIX_API double KELVIX_CALL KEYBOARD_CLEAR_ALL(void);
/* One colour on all 132 cells of the keyboard. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
/* Row 0, columns 3 to 17 (F1 to Pause): a bar in the health colour (red empty, yellow half,
 * green full) filled by value / maximum, its last cell lit in part. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
/* Row 1, columns 3 to 17 (2 to Page Up): the same bar in purple. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(double value, double maximum, double priority);
/* Rows 1 to 4 of column 17 + columnOffset: a bar full (cyan) at value 0 and empty (blue) at the
 * maximum; an offset outside -17 to 4 draws nothing. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_COOLDOWN_EFFECT(double value, double maximum, double columnOffset, double priority);
/* A grey chevron of 22 cells pointing up (at offset 0 columns 9 to 12 of row 2 out to columns 0 to
 * 2 and 19 to 21 of row 5), moved down by rowOffset rows, wrapping; grey 0 draws nothing. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_ARROW_UP_EFFECT(double grey, double rowOffset, double priority);
/* All 132 cells: steps 0 to 9 fade to white, 10 to 33 a growing red disc, any other step all red. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(double step, double priority);
/* The key of virtual-key code key ('W', VK_SPACE; VK_SHIFT lights both) in one colour; no key, nothing. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_KEY_EFFECT(double key, double red, double green, double blue, double priority);
/* Cell (row, column) in one colour when 0 <= row < 6 and 0 <= column < 22; otherwise nothing. */
KELVIX_API double KELVIX_CALL KEYBOARD_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue, double priority);

/*
 * Mouse, 9 rows of 7 columns. May run on a thread of its own; its calls must not overlap.
 * Every function returns 0.
 */

/* Paints the mouse's effects, lowest priority first, and sends its 9 x 7 frame. */
KELVIX_API double KELVIX_CALL MOUSE_DISPLAY_EFFECT(void);
/* Empties the mouse's list; the mouse keeps showing its last frame. */
KELVIX_API double KELVIX_CALL MOUSE_EFFECT_END(void);
/* Empties the mouse's list. */
KELVIX_API double KELVIX_CALL MOUSE_CLEAR_ALL(void);
/* One colour on all 63 cells of the mouse. */
KELVIX_API double KELVIX_CALL MOUSE_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
/* All 63 cells in the health colour for value / maximum, dimmed by value / maximum. */
KELVIX_API double KELVIX_CALL MOUSE_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
/* Cell (row, column) in one colour when 0 <= row < 9 and 0 <= column < 7; otherwise nothing. */
KELVIX_API double KELVIX_CALL MOUSE_ADD_CELL_EFFECT(double row, double column, double red, double green, double blue, double priority);

/*
 * Mousepad, 15 cells in a line. May run on a thread of its own; its calls must not overlap.
 * Every function returns 0.
 */

/* Paints the mousepad's effects, lowest priority first, and sends its 15 cells. */
KELVIX_API double KELVIX_CALL MOUSEPAD_DISPLAY_EFFECT(void);
/* Empties the mousepad's list; the mousepad keeps showing its last frame. */
KELVIX_API double KELVIX_CALL MOUSEPAD_EFFECT_END(void);
/* Empties the mousepad's list. */
KELVIX_API double KELVIX_CALL MOUSEPAD_CLEAR_ALL(void);
/* One colour on all 15 cells of the mousepad. */
KELVIX_API double KELVIX_CALL MOUSEPAD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
/* Cells 0 to 14: a bar in the health colour growing out from cell 7 by value / maximum, its two
 * ends lit in part. */
KELVIX_API double KELVIX_CALL MOUSEPAD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
/* Light cell (0 to 14) in one colour; any other cell paints nothing. */
KELVIX_API double KELVIX_CALL MOUSEPAD_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority);

/*
 * Headset, 5 cells. May run on a thread of its own; its calls must not overlap.
 * Every function returns 0.
 */

/* Paints the headset's effects, lowest priority first, and sends its 5 cells. */
KELVIX_API double KELVIX_CALL HEADSET_DISPLAY_EFFECT(void);
/* Empties the headset's list; the headset keeps showing its last frame. */
KELVIX_API double KELVIX_CALL HEADSET_EFFECT_END(void);
/* Empties the headset's list. */
KELVIX_API double KELVIX_CALL HEADSET_CLEAR_ALL(void);
/* One colour on all 5 cells of the headset. */
KELVIX_API double KELVIX_CALL HEADSET_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
/* Light cell (0 to 4) in one colour; any other cell paints nothing. */
KELVIX_API double KELVIX_CALL HEADSET_ADD_CELL_EFFECT(double cell, double red, double green, double blue, double priority);

/*
 * The library. Any thread, at any time: before RAZER_INIT, without the SDK, during other calls.
 */

/* The loaded kelvix.dll's version as major x 10000 + minor x 100 + patch (400 for 0.4.0), to
 * compare with KELVIX_VERSION_NUMBER. Calls no SDK procedure and writes no line. */
KELVIX_API double KELVIX_CALL KELVIX_VERSION(void);
/* on 0: Kelvix's lines stay off standard output from now on (a debugger still gets each through
 * OutputDebugStringA); on 1: they come back. Returns 0, or -1 for any other value, changing
 * nothing. The environment variable KELVIX_CONSOLE=0, read as kelvix.dll loads, starts it off,
 * for the lines written while it loads. Calls no SDK procedure. */
KELVIX_API double KELVIX_CALL KELVIX_SET_CONSOLE(double on);
/* 0 (the default): each display sends its frame to the SDK before it returns. 1: each display hands
 * its frame to Kelvix's own sending thread and returns without waiting for the SDK (paced at one
 * frame per 10 ms a device, the newest wins). Returns 0, or -1 for any other value, changing nothing. */
KELVIX_API double KELVIX_CALL KELVIX_SET_DELIVERY(double mode);
/* Device 0 keyboard, 1 mouse, 2 mousepad, 3 headset: the SDK's result for its most recent frame (0
 * when it was taken), 1 while none was sent since RAZER_INIT, KELVIX_NOT_ANSWERING while its frame
 * has been inside the SDK for more than a second, -1 for any other device number. Takes no lock. */
KELVIX_API double KELVIX_CALL KELVIX_DEVICE_RESULT(double device);
/* Whether the lighting works, at once and without a lock, even beside a call stuck in the SDK:
 * KELVIX_SDK_NOT_LOADED no SDK was loaded; 1 before RAZER_INIT and after RAZER_FREE; KELVIX_PENDING
 * Init asked and not answered; KELVIX_NOT_ANSWERING a call has been inside the SDK for more than
 * a second; the SDK's code while the last Init failed (KELVIX_RZRESULT_SERVICE_NOT_ACTIVE: the
 * service is not running, and Init is tried again once a second in the background) or while the
 * newest frame of a device displayed since RAZER_INIT was refused; 0 when every one was taken. */
KELVIX_API double KELVIX_CALL KELVIX_STATUS(void);

/*
 * The type of each function, for a game that loads kelvix.dll itself and finds them with
 * GetProcAddress.
 */
typedef double(KELVIX_CALL *KELVIX_PFN_RAZER_INIT)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_RAZER_FREE)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_EFFECT_END)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_CLEAR_ALL)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT)(double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_HEALTHBAR_EFFECT)(double value, double maximum, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT)(double value, double maximum, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_COOLDOWN_EFFECT)(double value, double maximum, double columnOffset, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_ARROW_UP_EFFECT)(double grey, double rowOffset, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_DEATH_ANIMATION_EFFECT)(double step, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_KEY_EFFECT)(double key, double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KEYBOARD_ADD_CELL_EFFECT)(double row, double column, double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_DISPLAY_EFFECT)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_EFFECT_END)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_CLEAR_ALL)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_ADD_STATIC_EFFECT)(double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_ADD_HEALTHBAR_EFFECT)(double value, double maximum, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSE_ADD_CELL_EFFECT)(double row, double column, double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_DISPLAY_EFFECT)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_EFFECT_END)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_CLEAR_ALL)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_ADD_STATIC_EFFECT)(double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_ADD_HEALTHBAR_EFFECT)(double value, double maximum, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_MOUSEPAD_ADD_CELL_EFFECT)(double cell, double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_HEADSET_DISPLAY_EFFECT)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_HEADSET_EFFECT_END)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_HEADSET_CLEAR_ALL)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_HEADSET_ADD_STATIC_EFFECT)(double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_HEADSET_ADD_CELL_EFFECT)(double cell, double red, double green, double blue, double priority);
typedef double(KELVIX_CALL *KELVIX_PFN_KELVIX_VERSION)(void);
typedef double(KELVIX_CALL *KELVIX_PFN_KELVIX_SET_CONSOLE)(double on);
typedef double(KELVIX_CALL *KELVIX_PFN_KELVIX_SET_DELIVERY)(double mode);
typedef double(KELVIX_CALL *KELVIX_PFN_KELVIX_DEVICE_RESULT)(double device);
typedef double(KELVIX_CALL *KELVIX_PFN_KELVIX_STATUS)(void);

#ifdef __cplusplus
}
#endif

#endif /* KELVIX_H */
