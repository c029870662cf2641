// Each device's list, its slots sized for the largest of the device's effects. An effect left out
// here but bigger than the others fails to compile where it is added.
#pragma once

#include "effects/cell_colour_effects.h"
#include "library/effect_list.h"
#include "effects/static_colour_effects.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_cooldown_bar_effect.h"
#include "keyboard/keyboard_death_animation_effect.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "keyboard/keyboard_key_effect.h"
#include "mouse/mouse_health_bar_effect.h"
#include "mousepad/mousepad_health_bar_effect.h"

namespace kelvix {

using KeyboardEffectList =
    EffectList<KeyboardEffect, SlotFor<KeyboardStaticColourEffect, KeyboardHealthBarEffect, KeyboardExperienceBarEffect,
                                       KeyboardCooldownBarEffect, KeyboardArrowUpEffect, KeyboardDeathAnimationEffect,
                                       KeyboardKeyEffect, KeyboardCellColourEffect>>;
using MouseEffectList =
    EffectList<MouseEffect, SlotFor<MouseStaticColourEffect, MouseHealthBarEffect, MouseCellColourEffect>>;
using MousepadEffectList =
    EffectList<MousepadEffect, SlotFor<MousepadStaticColourEffect, MousepadHealthBarEffect, MousepadCellColourEffect>>;
using HeadsetEffectList = EffectList<HeadsetEffect, SlotFor<HeadsetStaticColourEffect, HeadsetCellColourEffect>>;

}  // namespace kelvix
