#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/colour.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr float nanf = std::numeric_limits<float>::quiet_NaN();

TEST(PackColour, KeepsTheLowByteOfEachChannel) {
    struct Case {
        std::int32_t red, green, blue;
        Colour expected;
    };
    const Case cases[] = {
        {255, 0, 0, 0x000000FF}, {0, 0, 255, 0x00FF0000},       {300, -1, 256, 0x0000FF2C},
        {0, 255, 0, 0x0000FF00}, {INT32_MIN, INT32_MAX, 0, 0x0000FF00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexColour(packColour(c.red, c.green, c.blue)), hexColour(c.expected))
            << c.red << ", " << c.green << ", " << c.blue;
}

TEST(ScaleColour, MultipliesEachChannelTruncatesAndWraps) {
    struct Case {
        Colour colour;
        double factor;
        Colour expected;
    };
    const Case cases[] = {
        {0x00FF007F, 0.5, 0x007F003F},
        {0x00123456, 1.0, 0x00123456},
        {0x00FFFFFF, 0.0, 0x00000000},
        {0x000000FF, 1.25, 0x0000003E},   // 318, low 8 bits
        {0x000000FF, -0.5, 0x00000081},   // -127
        {0x00FFFFFF, -0.0, 0x00000000},
        {0x00FFFFFF, nan, 0x00000000},    // every product is NaN: -2147483648, low byte 0
        {0x00FFFFFF, inf, 0x00000000},
        {0x00FFFFFF, -inf, 0x00000000},
        {0x00000000, inf, 0x00000000},    // 0 times infinity is NaN
        {0x00FFFFFF, 1e300, 0x00000000},
        {0x00FFFFFF, -1e300, 0x00000000},
        {0x00010101, 2147483647.0, 0x00FFFFFF},  // the largest product that still truncates in range
        {0x00020202, 1073741824.0, 0x00000000},  // 2^31: out of range
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexColour(scaleColour(c.colour, c.factor)), hexColour(c.expected))
            << hexColour(c.colour) << " times " << c.factor;
}

struct Rgb {
    float red, green, blue;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

Rgb rgbOf(float hue, float saturation, float value) {
    Rgb rgb{-1.0f, -1.0f, -1.0f};
    hsvToRgb(rgb.red, rgb.green, rgb.blue, hue, saturation, value);
    return rgb;
}

TEST(HsvToRgb, PicksTheSectorOfTheHueAndAddsTheGreyBase) {
    struct Case {
        float hue, saturation, value;
        Rgb expected;
    };
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {60, 1, 1, {1, 1, 0}},
        {120, 1, 1, {0, 1, 0}},
        {180, 1, 1, {0, 1, 1}},
        {240, 1, 1, {0, 0, 1}},
        {300, 1, 1, {1, 0, 1}},
        {360, 1, 1, {1, 0, 0}},
        {780, 1, 1, {1, 1, 0}},
        {-30, 1, 1, {0, 0, 0}},
        {-360, 1, 1, {1, 0, 0}},  // the remainder is -0, which the first sector accepts
        {-0.0f, 1, 1, {1, 0, 0}},
        {nanf, 1, 1, {0, 0, 0}},
        {std::numeric_limits<float>::infinity(), 1, 1, {0, 0, 0}},  // fmod of infinity is NaN
        {-std::numeric_limits<float>::infinity(), 1, 1, {0, 0, 0}},
        {30, 0.5f, 1, {1, 0.75f, 0.5f}},
        {30, 1, 0.5f, {0.5f, 0.25f, 0}},
        {nanf, 0.5f, 1, {0.5f, 0.5f, 0.5f}},
        // Each sector once away from its boundaries, to pin which channel takes chroma and which mid.
        {90, 1, 1, {0.5f, 1, 0}},
        {150, 1, 1, {0, 1, 0.5f}},
        {210, 1, 1, {0, 0.5f, 1}},
        {270, 1, 1, {0.5f, 0, 1}},
        {330, 1, 1, {1, 0, 0.5f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgbOf(c.hue, c.saturation, c.value), c.expected)
            << "hue " << c.hue << ", saturation " << c.saturation << ", value " << c.value;
}

TEST(HealthColour, RunsFromRedThroughYellowToGreenAndOnAroundTheWheel) {
    struct Case {
        double value, maximum;
        Colour expected;
    };
    const Case cases[] = {
        {0, 100, 0x000000FF},   {25, 100, 0x00007FFF},  {50, 100, 0x0000FFFF},  {75, 100, 0x0000FF7F},
        {100, 100, 0x0000FF00}, {125, 100, 0x007FFF00}, {150, 100, 0x00FFFF00}, {200, 100, 0x00FF0000},
        {300, 100, 0x000000FF}, {-25, 100, 0x00000000}, {-300, 100, 0x000000FF},
        // Single-precision hue and h: kept in double, 60 of 100 would come out 0x0000FFCC.
        {60, 100, 0x0000FFCB},
        {1, 3, 0x0000AAFF},     {2, 3, 0x0000FFA9},     {110, 100, 0x0033FF00}, {99, 100, 0x0000FF05},
        {10, 100, 0x000033FF},  {1, 7, 0x000048FF},     {2, 7, 0x000091FF},     {3, 7, 0x0000DAFF},
        {114, 100, 0x0047FF00}, {1, 4, 0x00007FFF},
        // A quotient that is infinite or NaN, however it comes about, is black.
        {0, 0, 0x00000000},     {5, 0, 0x00000000},     {-5, 0, 0x00000000},    {inf, 100, 0x00000000},
        {-inf, 100, 0x00000000}, {inf, inf, 0x00000000}, {nan, 100, 0x00000000}, {50, nan, 0x00000000},
        {1e300, 1e-300, 0x00000000},
        // A hue beyond single precision's range rounds to infinity: black.
        {1e300, 1, 0x00000000}, {-1e300, 1, 0x00000000},
        // A zero quotient of either sign is a hue of 0 or -0: red.
        {-0.0, 100, 0x000000FF}, {0, -100, 0x000000FF},
        // Opposite signs are a negative quotient; equal signs are not.
        {10, -100, 0x00000000}, {-50, -100, 0x0000FFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexColour(healthColour(c.value, c.maximum)), hexColour(c.expected))
            << "value " << c.value << ", maximum " << c.maximum;
}

}  // namespace
}  // namespace kelvix::testing
