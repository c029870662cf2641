// The functions a game calls: cdecl, double arguments, a double result, names undecorated.
#pragma once

#include "platform/platform.h"

#define KELVIX_EXPORT extern "C" double KELVIX_CDECL

KELVIX_EXPORT RAZER_INIT();
KELVIX_EXPORT RAZER_FREE();

KELVIX_EXPORT KEYBOARD_DISPLAY_EFFECT();
KELVIX_EXPORT MOUSE_DISPLAY_EFFECT();
KELVIX_EXPORT MOUSEPAD_DISPLAY_EFFECT();
KELVIX_EXPORT HEADSET_DISPLAY_EFFECT();
KELVIX_EXPORT KEYBOARD_EFFECT_END();
KELVIX_EXPORT MOUSE_EFFECT_END();
KELVIX_EXPORT MOUSEPAD_EFFECT_END();
KELVIX_EXPORT HEADSET_EFFECT_END();
KELVIX_EXPORT KEYBOARD_CLEAR_ALL();
KELVIX_EXPORT MOUSE_CLEAR_ALL();
KELVIX_EXPORT MOUSEPAD_CLEAR_ALL();
KELVIX_EXPORT HEADSET_CLEAR_ALL();

KELVIX_EXPORT KEYBOARD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
KELVIX_EXPORT MOUSE_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
KELVIX_EXPORT MOUSEPAD_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);
KELVIX_EXPORT HEADSET_ADD_STATIC_EFFECT(double red, double green, double blue, double priority);

// The health family: value and maximum as the game passed them.
KELVIX_EXPORT KEYBOARD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
KELVIX_EXPORT KEYBOARD_ADD_EXPERIENCE_BAR_EFFECT(double value, double maximum, double priority);
KELVIX_EXPORT MOUSE_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
KELVIX_EXPORT MOUSEPAD_ADD_HEALTHBAR_EFFECT(double value, double maximum, double priority);
KELVIX_EXPORT KEYBOARD_ADD_COOLDOWN_EFFECT(double value, double maximum, double columnOffset, double priority);
KELVIX_EXPORT KEYBOARD_ADD_ARROW_UP_EFFECT(double grey, double rowOffset, double priority);
KELVIX_EXPORT KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(double step, double priority);
