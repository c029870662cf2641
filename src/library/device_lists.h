// Each device's list, its slots sized for the largest of the device's effects. An effect left out
// here but bigger than the others fails to compile where it is added.
#pragma once

#include "effects/cell_color_effects.h"
#include "effects/effect_list.h"
#include "effects/static_color_effects.h"
#include "keyboard/death_animation_heart_keyboard.h"
#include "keyboard/experience_bar_effect.h"
#include "keyboard/health_bar_effect.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_key_effect.h"
#include "mouse/health_bar_mouse_effect.h"
#include "mouse/health_bar_mouse_pad_effect.h"

namespace kelvix {

using KeyboardEffectList =
    EffectList<WrapperKeyboardEffect,
               SlotFor<KeyboardStaticColorEffect, HealthBarEffect, ExperienceBarEffect, KeyboardCooldownBarEffect,
                       KeyboardArrowUpEffect, DeathAnimationHeartKeyboard, KeyboardKeyEffect, KeyboardCellColorEffect>>;
using MouseEffectList =
    EffectList<MouseWrapperEffect, SlotFor<MouseStaticColorEffect, HealthBarMouseEffect, MouseCellColorEffect>>;
using MousepadEffectList = EffectList<MousePadWrapperEffect,
                                      SlotFor<MousepadStaticColorEffect, HealthBarMousePadEffect, MousepadCellColorEffect>>;
using HeadsetEffectList = EffectList<HeadsetWrapperEffect, SlotFor<HeadsetStaticColorEffect, HeadsetCellColorEffect>>;

}  // namespace kelvix
