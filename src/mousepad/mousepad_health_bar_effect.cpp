#include "mousepad/mousepad_health_bar_effect.h"

#include "effects/conversions.h"

namespace kelvix {

void MousepadHealthBarEffect::paint(Colour* frame) const noexcept {
    constexpr std::int32_t cells = static_cast<std::int32_t>(device.cells());
    const Colour colour = healthColour(value, maximum);

    // How many cells the bar reaches each side of the middle. Truncation makes NaN and extents
    // beyond 32 bits -2147483648, so they light no cell.
    const double extent = value / maximum * 7.0;
    const std::int32_t reach = truncateToInt32(extent);
    const double fraction = extent - static_cast<double>(reach);

    // A cell is lit when the reach covers its distance from the middle. Comparing the reach with
    // the distance, rather than the cell with middle - reach, cannot overflow for any reach.
    for (std::int32_t cell = 0; cell < cells; ++cell) {
        const std::int32_t distance = cell < middleCell ? middleCell - cell : cell - middleCell;
        frame[cell] = reach >= distance ? colour : 0;
    }

    // The two end cells, lit in part (one cell, the middle, when the reach is 0). Ends beyond the
    // pad, from a reach past 7 either way, are not the bar's cells and are not written.
    if (reach < -middleCell || reach > middleCell) return;
    const Colour partial = scaleColour(colour, fraction);
    frame[middleCell - reach] = partial;
    frame[middleCell + reach] = partial;
}

}  // namespace kelvix
