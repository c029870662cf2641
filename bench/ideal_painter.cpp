// The yardstick: what the cycles would cost if Kelvix were written for exactly this game frame.
// Each device's frame is painted by straight-line code in priority order, with the library's own
// colour helpers and renderers, and sent through the same SDK procedures as Kelvix sends it.
#include <algorithm>
#include <array>
#include <cstddef>

#include "cycles.h"
#include "effects/static_colour_effects.h"
#include "keyboard/draw_vertical_bar.h"
#include "keyboard/keyboard_arrow_up_effect.h"
#include "keyboard/keyboard_horizontal_bar_effects.h"
#include "keyboard/keyboard_key_effect.h"
#include "library/export_scope.h"
#include "library/library.h"
#include "mousepad/mousepad_health_bar_effect.h"

namespace bench {

IdealFrames idealFrames;

namespace {

using kelvix::Colour;
using kelvix::library;
using kelvix::DeviceExportScope;

// The export calls of each cycle (kelvix_cycles.cpp): ADDs, one DISPLAY and one EFFECT_END.
constexpr std::size_t keyboardCalls = 6 + std::tuple_size_v<decltype(GameFrame::cooldowns)>;
constexpr std::size_t mouseCalls = 4;
constexpr std::size_t mousepadCalls = 4;
constexpr std::size_t headsetCalls = 3;
constexpr std::size_t keysCalls = 3 + std::tuple_size_v<decltype(GameFrame::moveKeys)>;  // and one more while the ability is ready

// Each export computes under its scope (the floating-point guard and its device's lock), and so
// the yardstick pays one scope of the device for each export call of the cycle too: these for all
// but one, and one around its painting. Its frames go through showFrame, in the SDK's turn, as a
// display's do.
template <class List>
void payScopes(const List& list, std::size_t calls) {
    for (std::size_t call = 1; call < calls; ++call) {
        const DeviceExportScope scope(list);
        if (!scope.entered()) return;
    }
}

template <std::size_t Cells>
void fillBackground(std::array<Colour, Cells>& frame, const GameFrame& game) {
    std::fill_n(frame.data(), Cells, kelvix::colourFromChannels(game.red, game.green, game.blue));
}

void paintCooldown(Colour* frame, double value, double maximum, double columnOffset) {
    const Colour colour = kelvix::packColour(0, kelvix::truncateToInt32((1.0 - value / maximum) * 255.0), 255);
    const std::uint32_t column = 17u + static_cast<std::uint32_t>(kelvix::truncateToInt32(columnOffset));
    kelvix::drawVerticalBar(colour, column, column, frame, maximum - value, maximum);
}

// The arrow's 22 cells, written one by one.
void paintArrow(Colour* frame, double grey, double rowOffset) {
    const Colour colour = kelvix::greyColour(grey);
    if (colour == 0) return;
    const std::int32_t offset = kelvix::truncateToInt32(rowOffset);
    Colour* const point = frame + kelvix::keyboardCell(kelvix::arrowFrameRow(offset, 2), 0);
    Colour* const upper = frame + kelvix::keyboardCell(kelvix::arrowFrameRow(offset, 3), 0);
    Colour* const lower = frame + kelvix::keyboardCell(kelvix::arrowFrameRow(offset, 4), 0);
    Colour* const ends = frame + kelvix::keyboardCell(kelvix::arrowFrameRow(offset, 5), 0);
    point[9] = point[10] = point[11] = point[12] = colour;
    upper[6] = upper[7] = upper[8] = upper[13] = upper[14] = upper[15] = colour;
    lower[3] = lower[4] = lower[5] = lower[16] = lower[17] = lower[18] = colour;
    ends[0] = ends[1] = ends[2] = ends[19] = ends[20] = ends[21] = colour;
}

// The health bar that grows outward from the pad's middle cell.
void paintMousepadHealth(Colour* frame, double value, double maximum) {
    constexpr std::int32_t middle = kelvix::MousepadHealthBarEffect::middleCell;
    const Colour colour = kelvix::healthColour(value, maximum);
    const double extent = value / maximum * 7.0;
    const std::int32_t reach = kelvix::truncateToInt32(extent);
    for (std::int32_t cell = 0; cell < 15; ++cell) frame[cell] = reach >= (cell < middle ? middle - cell : cell - middle) ? colour : 0;
    if (reach < -middle || reach > middle) return;
    frame[middle - reach] = frame[middle + reach] = kelvix::scaleColour(colour, extent - static_cast<double>(reach));
}

// The key of virtual-key code KEY in COLOUR, both given as the game gives them: through the same
// conversions and the same table of the frame's layout (BY_CODE) as Kelvix's key effect.
void paintKey(Colour* frame, const kelvix::KeyCells* byCode, double key, const std::array<double, 3>& colour) {
    const auto code = static_cast<std::uint32_t>(kelvix::truncateToInt32(key));
    if (code >= static_cast<std::uint32_t>(kelvix::virtualKeyCodes)) return;
    const kelvix::KeyCells cells = byCode[code];
    if (!cells.lightsAny()) return;
    const Colour lit = kelvix::colourFromChannels(colour[0], colour[1], colour[2]);
    frame[cells.first] = lit;
    frame[cells.second] = lit;
}

}  // namespace

void idealKeyboardCycle(const GameFrame& game) {
    payScopes(library.keyboard, keyboardCalls);
    const DeviceExportScope scope(library.keyboard);
    if (!scope.entered() || !library.binding.takesFrames()) return;  // like Kelvix, nothing before the SDK is up
    Colour* const frame = idealFrames.keyboard.data();
    fillBackground(idealFrames.keyboard, game);
    kelvix::drawHorizontalBar(kelvix::healthColour(game.health, game.maximumHealth),
                              kelvix::KeyboardHealthBarEffect::row, kelvix::KeyboardHealthBarEffect::row, frame,
                              game.health, game.maximumHealth);
    kelvix::drawHorizontalBar(kelvix::KeyboardExperienceBarEffect::colour, kelvix::KeyboardExperienceBarEffect::row,
                              kelvix::KeyboardExperienceBarEffect::row, frame, game.experience, game.maximumExperience);
    paintCooldown(frame, game.cooldowns[0], game.maximumCooldown, game.cooldownOffsets[0]);
    paintCooldown(frame, game.cooldowns[1], game.maximumCooldown, game.cooldownOffsets[1]);
    paintArrow(frame, game.arrowGrey, game.arrowRow);
    library.binding.showFrame(kelvix::keyboardDevice, frame);
    library.keyLayout.endFrame();  // the layout looked up for the next frame, as a keyboard display does
}

void idealMouseCycle(const GameFrame& game) {
    payScopes(library.mouse, mouseCalls);
    const DeviceExportScope scope(library.mouse);
    if (!scope.entered() || !library.binding.takesFrames()) return;  // like Kelvix, nothing before the SDK is up
    fillBackground(idealFrames.mouse, game);
    const double fraction = game.health / game.maximumHealth;
    idealFrames.mouse.fill(kelvix::scaleColour(kelvix::healthColour(game.health, game.maximumHealth), fraction));
    library.binding.showFrame(kelvix::mouseDevice, idealFrames.mouse.data());
}

void idealMousepadCycle(const GameFrame& game) {
    payScopes(library.mousepad, mousepadCalls);
    const DeviceExportScope scope(library.mousepad);
    if (!scope.entered() || !library.binding.takesFrames()) return;  // like Kelvix, nothing before the SDK is up
    fillBackground(idealFrames.mousepad, game);
    paintMousepadHealth(idealFrames.mousepad.data(), game.health, game.maximumHealth);
    library.binding.showFrame(kelvix::mousepadDevice, idealFrames.mousepad.data());
}

void idealHeadsetCycle(const GameFrame& game) {
    payScopes(library.headset, headsetCalls);
    const DeviceExportScope scope(library.headset);
    if (!scope.entered() || !library.binding.takesFrames()) return;  // like Kelvix, nothing before the SDK is up
    fillBackground(idealFrames.headset, game);
    library.binding.showFrame(kelvix::headsetDevice, idealFrames.headset.data());
}

void idealKeysCycle(const GameFrame& game) {
    const bool ready = game.abilityReady();
    payScopes(library.keyboard, keysCalls + (ready ? 1 : 0));
    const DeviceExportScope scope(library.keyboard);
    if (!scope.entered() || !library.binding.takesFrames()) return;  // like Kelvix, nothing before the SDK is up
    Colour* const frame = idealFrames.keyboard.data();
    fillBackground(idealFrames.keyboard, game);
    // The table of the frame's layout, looked up at the last display, as Kelvix's key effects read it.
    const kelvix::KeyCells* const byCode = library.keyLayout.frameCells();
    for (const double key : game.moveKeys) paintKey(frame, byCode, key, game.moveColour);
    if (ready) paintKey(frame, byCode, game.abilityKey, game.abilityColour);
    library.binding.showFrame(kelvix::keyboardDevice, frame);
    library.keyLayout.endFrame();
}

void idealGameFrame(const GameFrame& game) {
    idealKeyboardCycle(game);
    idealMouseCycle(game);
    idealMousepadCycle(game);
    idealHeadsetCycle(game);
}

}  // namespace bench
