// The yardstick: what the cycles would cost if Kelvix were written for exactly this game frame.
// Each device's frame is painted by straight-line code in priority order, with the library's own
// colour helpers and renderers, and sent through the same SDK procedures as Kelvix sends it.
#include <algorithm>

#include "binding/result_code.h"
#include "cycles.h"
#include "effects/static_color_effects.h"
#include "exports/library.h"

namespace bench {

IdealFrames idealFrames;

namespace {

using kelvix::Colour;
using kelvix::library;

// What displayEffects does after painting: create, then set and delete the SDK's effect.
void send(kelvix::CreateEffectProcedure create, std::int32_t effectType, Colour* frame) {
    kelvix::EffectId id;
    const kelvix::SdkResult created = create(effectType, frame, &id);
    if (created != 0) {
        kelvix::printResultCode(created);
        return;
    }
    library.binding.SetEffect(id);
    library.binding.DeleteEffect(id);
}

template <std::size_t Cells>
void fill(std::array<Colour, Cells>& frame, const GameFrame& game) {
    std::fill_n(frame.data(), Cells, kelvix::colourFromChannels(game.red, game.green, game.blue));
}

}  // namespace

void idealKeyboardCycle(const GameFrame& game) {
    fill(idealFrames.keyboard, game);
    send(library.binding.CreateKeyboardEffect, kelvix::keyboardDevice.effectType, idealFrames.keyboard.data());
}

void idealMouseCycle(const GameFrame& game) {
    fill(idealFrames.mouse, game);
    send(library.binding.CreateMouseEffect, kelvix::mouseDevice.effectType, idealFrames.mouse.data());
}

void idealMousepadCycle(const GameFrame& game) {
    fill(idealFrames.mousepad, game);
    send(library.binding.CreateMousepadEffect, kelvix::mousepadDevice.effectType, idealFrames.mousepad.data());
}

void idealHeadsetCycle(const GameFrame& game) {
    fill(idealFrames.headset, game);
    send(library.binding.CreateHeadsetEffect, kelvix::headsetDevice.effectType, idealFrames.headset.data());
}

void idealGameFrame(const GameFrame& game) {
    idealKeyboardCycle(game);
    idealMouseCycle(game);
    idealMousepadCycle(game);
    idealHeadsetCycle(game);
}

}  // namespace bench
