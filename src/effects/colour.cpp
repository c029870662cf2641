/*
 * Does the colour arithmetic in floating point and packs the results as bytes. A health level
 * becomes a hue, the hue three fractions, and the fractions a packed colour, while scaling works
 * on a packed colour directly. Channels are truncated, not rounded, so a tiny change in precision
 * can move a byte by one.
 */
#include "effects/colour.h"

#include <cmath>

#include "effects/conversions.h"

namespace kelvix {

Colour scaleColour(Colour colour, double factor) noexcept {
    // The mask drops the higher channels that the shifts below leave in place. A channel of 255 at
    // factor 0.5 gives 127.5, kept as 127.
    const auto scaled = [factor](Colour channel) { return truncateToInt32(static_cast<double>(channel & 0xFFu) * factor); };
    return packColour(scaled(colour), scaled(colour >> 8), scaled(colour >> 16));
}

// Which steps round to single precision is part of the result: keeping h in double, or letting
// the compiler keep floats in wider registers, moves some colours by one.
void hsvToRgb(float& red, float& green, float& blue, float hue, float saturation, float value) noexcept {
    const float chroma = saturation * value;
    // The remainder wraps 360 degrees to sector 0 but keeps a negative sign, so -60 gives -1.
    const float h = roundToFloat(std::fmod(static_cast<double>(hue) / 60.0, 6.0));
    const float mid =
        roundToFloat(static_cast<double>(chroma) * (1.0 - std::fabs(std::fmod(static_cast<double>(h), 2.0) - 1.0)));
    const float base = value - chroma;

    float r = 0.0f, g = 0.0f, b = 0.0f;
    if (0.0f <= h && h < 1.0f) {
        r = chroma, g = mid;
    } else if (1.0f <= h && h < 2.0f) {
        r = mid, g = chroma;
    } else if (2.0f <= h && h < 3.0f) {
        g = chroma, b = mid;
    } else if (3.0f <= h && h < 4.0f) {
        g = mid, b = chroma;
    } else if (4.0f <= h && h < 5.0f) {
        r = mid, b = chroma;
    } else if (5.0f <= h && h < 6.0f) {
        r = chroma, b = mid;
    }
    red = r + base;
    green = g + base;
    blue = b + base;
}

Colour healthColour(double value, double maximum) noexcept {
    // For 25 of 100 the hue is 30, halfway through the first sector: red 255, green 127. A maximum
    // of zero gives infinity or NaN, which ends as black.
    const float hue = roundToFloat(value / maximum * 120.0);
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    hsvToRgb(red, green, blue, hue, 1.0f, 1.0f);
    const auto channel = [](float fraction) { return truncateToInt32(static_cast<double>(fraction * 255.0f)); };
    return packColour(channel(red), channel(green), channel(blue));
}

}  // namespace kelvix
