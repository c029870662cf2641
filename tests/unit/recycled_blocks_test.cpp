#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "effects/add_new_effect.h"
#include "effects/effect_list.h"
#include "effects/recycled_blocks.h"
#include "effects/static_color_effects.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

// Shelves of their own, emptied back to the heap at the end so that nothing is left behind.
class RecycledBlocksTest : public ::testing::Test {
protected:
    void TearDown() override { blocks->releaseKept(); }
    std::unique_ptr<RecycledBlocks> blocks = std::make_unique<RecycledBlocks>();
};

TEST_F(RecycledBlocksTest, AGivenBlockServesTheNextRequestOfItsRoundedSizeOnly) {
    void* const block = blocks->take(24);
    blocks->give(block, 24);
    EXPECT_EQ(blocks->kept(), 1u);

    void* const other = blocks->take(40);  // another shelf: a new block
    EXPECT_NE(other, block);
    EXPECT_EQ(blocks->kept(), 1u);
    EXPECT_EQ(blocks->take(32), block) << "24 and 32 round to the same shelf";
    EXPECT_EQ(blocks->kept(), 0u);
    blocks->give(other, 40);
    blocks->give(block, 32);
    EXPECT_EQ(blocks->kept(), 2u);
}

TEST_F(RecycledBlocksTest, KeepsAtMostThirtyTwoOfASizeAndNoLargeBlocks) {
    std::vector<void*> taken;
    for (int i = 0; i < 40; ++i) taken.push_back(blocks->take(16));
    for (void* block : taken) blocks->give(block, 16);
    EXPECT_EQ(blocks->kept(), 32u) << "the rest went back to the heap";

    void* const large = blocks->take(4096);
    blocks->give(large, 4096);
    EXPECT_EQ(blocks->kept(), 32u) << "a block too large to keep was kept";

    blocks->releaseKept();
    EXPECT_EQ(blocks->kept(), 0u);
}

// Each device's effects live in that device's own store: ending one keeps its block there for the
// next ADD of its size, and no other device's store sees it, so that two devices driven from two
// threads share nothing. A list that goes gives its device's kept blocks back to the heap.
class EffectBlocksTest : public StandinSdkTest {
protected:
    void SetUp() override {
        StandinSdkTest::SetUp();
        releaseAllKept();
    }
    void TearDown() override { releaseAllKept(); }
    static void releaseAllKept() {
        WrapperKeyboardEffect::blocks.releaseKept();
        MouseWrapperEffect::blocks.releaseKept();
        MousePadWrapperEffect::blocks.releaseKept();
        HeadsetWrapperEffect::blocks.releaseKept();
    }
    static std::size_t keptByOthersThanHeadset() {
        return WrapperKeyboardEffect::blocks.kept() + MouseWrapperEffect::blocks.kept() + MousePadWrapperEffect::blocks.kept();
    }
};

TEST_F(EffectBlocksTest, EndingAnEffectKeepsItsBlockInItsOwnDevicesStoreForTheNextAdd) {
    HeadsetEffectList headset(*binding);
    addNewEffect<HeadsetStaticColorEffect>(headset, 0, 0x000000FFu);
    // The address as a number: the pointer itself is no longer valid once the effect is ended.
    const auto first = reinterpret_cast<std::uintptr_t>(&headset.at(0));
    headset.endEffects();
    EXPECT_EQ(HeadsetWrapperEffect::blocks.kept(), 1u);
    EXPECT_EQ(keptByOthersThanHeadset(), 0u);

    MouseEffectList mouse(*binding);
    addNewEffect<MouseStaticColorEffect>(mouse, 0, 0x0000FF00u);  // the same size, another device
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(&mouse.at(0)), first);
    EXPECT_EQ(HeadsetWrapperEffect::blocks.kept(), 1u) << "the mouse took the headset's block";
    mouse.clearAll();
    EXPECT_EQ(MouseWrapperEffect::blocks.kept(), 1u);

    addNewEffect<HeadsetStaticColorEffect>(headset, 0, 0x0000FF00u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&headset.at(0)), first);
    EXPECT_EQ(HeadsetWrapperEffect::blocks.kept(), 0u);
    headset.clearAll();
    EXPECT_EQ(HeadsetWrapperEffect::blocks.kept(), 1u);
}

TEST_F(EffectBlocksTest, AListThatGoesGivesBackItsEffectsAndItsDevicesKeptBlocks) {
    {
        KeyboardEffectList keyboard(*binding);
        for (int i = 0; i < 40; ++i) addNewEffect<KeyboardStaticColorEffect>(keyboard, i, 0x00FF0000u);
        keyboard.endEffects();
        EXPECT_EQ(WrapperKeyboardEffect::blocks.kept(), 32u);
        addNewEffect<KeyboardStaticColorEffect>(keyboard, 0, 0x00FF0000u);  // still listed as it goes
    }
    EXPECT_EQ(WrapperKeyboardEffect::blocks.kept(), 0u);
}

}  // namespace
}  // namespace kelvix::testing
