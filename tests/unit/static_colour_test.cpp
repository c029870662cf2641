#include <gtest/gtest.h>

#include <limits>

#include "effects/static_colour_effects.h"
#include "library/device_lists.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

TEST(ColourFromChannels, TruncatesEachChannelAndKeepsItsLowByte) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double red, green, blue;
        Colour expected;
    };
    const Case cases[] = {
        {255, 0, 0, 0x000000FF},
        {0, 0, 255, 0x00FF0000},
        {12.9, 0, 0, 0x0000000C},
        {256, 300, -1, 0x00FF2C00},
        {1e300, nan, -2147483649.0, 0x00000000},
        {-0.0, 255.99, 0.5, 0x0000FF00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexColour(colourFromChannels(c.red, c.green, c.blue)), hexColour(c.expected))
            << c.red << ", " << c.green << ", " << c.blue;
}

class StaticColourTest : public StandinSdkTest {};

TEST_F(StaticColourTest, FillsEveryCellOfItsDevice) {
    initialise();
    KeyboardEffectList keyboard(*binding);
    MouseEffectList mouse(*binding);
    MousepadEffectList mousepad(*binding);
    HeadsetEffectList headset(*binding);
    keyboard.template add<KeyboardStaticColourEffect>(0, 0x00112233u);
    mouse.template add<MouseStaticColourEffect>(0, 0x00445566u);
    mousepad.template add<MousepadStaticColourEffect>(0, 0x00778899u);
    headset.template add<HeadsetStaticColourEffect>(0, 0x00AABBCCu);
    standin::reset();
    keyboard.displayEffects();
    mouse.displayEffects();
    mousepad.displayEffects();
    headset.displayEffects();
    EXPECT_EQ(sdkCalls(),
              (std::vector<std::string>{"CreateKeyboardEffect(2, 00112233*132) = 0, id 1", "SetEffect(id 1)",
                                        "DeleteEffect(id 1)", "CreateMouseEffect(8, 00445566*63) = 0, id 2",
                                        "SetEffect(id 2)", "DeleteEffect(id 2)",
                                        "CreateMousepadEffect(2, 00778899*15) = 0, id 3", "SetEffect(id 3)",
                                        "DeleteEffect(id 3)", "CreateHeadsetEffect(4, 00AABBCC*5) = 0, id 4",
                                        "SetEffect(id 4)", "DeleteEffect(id 4)"}));
}

TEST_F(StaticColourTest, HighestPriorityWinsAndEqualPrioritiesGoToTheLaterOne) {
    initialise();
    struct Case {
        const char* what;
        std::vector<std::pair<std::int32_t, Colour>> added;
        Colour expected;
    };
    const Case cases[] = {
        {"higher added first", {{1, 0x000000FF}, {0, 0x0000FF00}}, 0x000000FF},
        {"higher added last", {{0, 0x0000FF00}, {1, 0x000000FF}}, 0x000000FF},
        {"equal priorities", {{3, 0x000000FF}, {3, 0x0000FF00}}, 0x0000FF00},
    };
    for (const Case& c : cases) {
        HeadsetEffectList headset(*binding);
        for (const auto& [priority, colour] : c.added)
            headset.template add<HeadsetStaticColourEffect>(priority, colour);
        headset.displayEffects();
        EXPECT_EQ(lastFrame(), std::vector<std::uint32_t>(5, c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace kelvix::testing
