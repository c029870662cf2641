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

// Effects live in the shared shelves: ending one keeps its block, and the next ADD of its size
// takes that block instead of going to the heap.
class EffectBlocksTest : public StandinSdkTest {};

TEST_F(EffectBlocksTest, EndingAnEffectKeepsItsBlockForTheNextAdd) {
    HeadsetEffectList headset(*binding);
    effectBlocks.releaseKept();
    addNewEffect<HeadsetStaticColorEffect>(headset, 0, 0x000000FFu);
    // The address as a number: the pointer itself is no longer valid once the effect is ended.
    const auto first = reinterpret_cast<std::uintptr_t>(&headset.at(0));
    headset.endEffects();
    EXPECT_EQ(effectBlocks.kept(), 1u);

    addNewEffect<HeadsetStaticColorEffect>(headset, 0, 0x0000FF00u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&headset.at(0)), first);
    EXPECT_EQ(effectBlocks.kept(), 0u);
    headset.clearAll();
    EXPECT_EQ(effectBlocks.kept(), 1u);
    effectBlocks.releaseKept();
}

}  // namespace
}  // namespace kelvix::testing
