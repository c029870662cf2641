#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "effects/conversions.h"
#include "library/device_lists.h"
#include "standin_sdk.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kelvix::testing {
namespace {

using Lines = std::vector<std::string>;

// Paints one colour into chosen mousepad cells and notes when it painted.
class MarkerEffect final : public MousepadEffect {
public:
    // Shared by all markers, because paint is const and the effects may be gone when a test reads
    // the log. It grows over successive displays, so a test that wants one display's order clears
    // it first.
    static inline std::vector<int> painted;

    MarkerEffect(std::int32_t priority, int name, Colour colour, std::uint32_t cells) noexcept
        : MousepadEffect(priority), name(name), colour(colour), cells(cells) {}

    // Cells whose bit is clear are left alone, so colours from earlier effects or earlier displays
    // stay visible there. The name is logged even if the mask is 0.
    void paint(Colour* frame) const noexcept override {
        painted.push_back(name);
        for (std::size_t cell = 0; cell < device.cells(); ++cell)
            if ((cells >> cell & 1u) != 0) frame[cell] = colour;
    }

    // Identifies the effect in the paint log; it has no influence on the order.
    const int name;
    const Colour colour;
    const std::uint32_t cells;  // bit N set: the effect paints cell N
};

using MarkerList = EffectList<MousepadEffect, SlotFor<MarkerEffect>>;

// The cells as a mask of MarkerEffect.
std::uint32_t cellsOf(const std::vector<std::size_t>& cells) {
    // Cells {0, 14} give 0x4001. An index must be below 32, the width of the mask, which the
    // mousepad's 15 cells respect.
    std::uint32_t mask = 0;
    for (std::size_t cell : cells) mask |= 1u << cell;
    return mask;
}

const std::vector<std::size_t> everyCell = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

class EffectListTest : public StandinSdkTest {
protected:
    void SetUp() override {
        // The base goes first: the list is constructed from the binding and needs it to exist.
        StandinSdkTest::SetUp();
        list = std::make_unique<MarkerList>(*binding);
        MarkerEffect::painted.clear();
    }
    void TearDown() override {
        // The reverse order of SetUp, so that the list is gone before the base takes down what it
        // was built on.
        list.reset();
        StandinSdkTest::TearDown();
    }

    void add(double priority, int name, Colour colour = 0x00010203, std::vector<std::size_t> cells = everyCell) {
        list->template add<MarkerEffect>(truncateToInt32(priority), name, colour, cellsOf(cells));
    }
    Lines display() {
        return consoleOf([&] { list->displayEffects(); });
    }
    std::vector<std::uint32_t> frame() const { return {list->frame().begin(), list->frame().end()}; }

    std::unique_ptr<MarkerList> list;
};

TEST_F(EffectListTest, PaintsInAscendingPriorityWithTiesInOrderOfAdding) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, int>> added;  // priority, name
        std::vector<int> paintOrder;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"5, -1, 0", {{5, 1}, {-1, 2}, {0, 3}}, {2, 3, 1}},
        {"ascending, then one among them", {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 5}}, {1, 2, 4, 3, 5}},
        {"ties", {{1, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}}, {2, 4, 1, 3, 5}},
        {"truncated toward zero", {{-2.9, 1}, {-3, 2}, {2.9, 3}, {2, 4}}, {2, 1, 3, 4}},
        {"out of range sorts first", {{-2147483647, 1}, {nan, 2}, {1e10, 3}, {INT32_MIN, 4}}, {2, 3, 4, 1}},
    };
    initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->clearAll();
        MarkerEffect::painted.clear();
        for (const auto& [priority, name] : c.added) add(priority, name);
        display();
        EXPECT_EQ(MarkerEffect::painted, c.paintOrder);
    }
}

TEST_F(EffectListTest, KeepsTheOrderWhenItGrowsAndWhenEffectsArriveOutOfOrder) {
    // Far more effects than the list first has room for, in an order that inserts at the front,
    // in the middle and at the back; the expected order is a stable sort by priority.
    std::vector<std::pair<int, int>> expected;  // priority, name
    for (int name = 0; name < 100; ++name) {
        // Priorities run from -5 to 5. Names 0, 1, 2 and 3 get -5, -1, 3 and -4, and name 11 ties
        // with name 0, so the order of ties is tested along with insertion at different places.
        const int priority = (name * 37) % 11 - 5;
        add(priority, name, 0, {});
        expected.emplace_back(priority, name);
    }
    // The sort has to be stable: names were appended in order of adding, and that order must
    // survive among equal priorities.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<int> order;
    for (const auto& [priority, name] : expected) order.push_back(name);
    initialise();
    display();
    EXPECT_EQ(MarkerEffect::painted, order);
    EXPECT_EQ(list->size(), 100u);
}

TEST_F(EffectListTest, LaterEffectsWinTheCellsTheyPaint) {
    initialise();
    add(5, 1, 0x00000005);
    add(-1, 2, 0x000000FF);
    // Painted second, after -1 and before 5, so the priority 5 effect covers it although it was
    // added first.
    add(0, 3, 0x0000FF00, {0, 14});
    display();
    EXPECT_EQ(lastFrame(), std::vector<std::uint32_t>(15, 0x00000005));
    list->clearAll();
    add(0, 1, 0x000000AA, {3});
    // Equal priority: the effect added later paints later and wins cell 3.
    add(0, 2, 0x000000BB, {3, 4});
    display();
    EXPECT_EQ(lastFrame()[3], 0x000000BBu);
    EXPECT_EQ(lastFrame()[4], 0x000000BBu);
}

TEST_F(EffectListTest, DisplayBeforeInitialisationDoesNothingUntilInitialised) {
    add(0, 1, 0x000000FF);
    EXPECT_EQ(display(), Lines{});
    EXPECT_TRUE(MarkerEffect::painted.empty());
    EXPECT_TRUE(standin::calls().empty());
    EXPECT_EQ(frame(), std::vector<std::uint32_t>(15, 0));

    // The effect is not added again: the display that did nothing must have left it in the list.
    initialise();
    display();
    EXPECT_EQ(MarkerEffect::painted, std::vector<int>{1});
    EXPECT_EQ(lastFrame(), std::vector<std::uint32_t>(15, 0x000000FF));
}

TEST_F(EffectListTest, EachDisplaySendsOneEffectThroughCreateSetAndDelete) {
    initialise();
    display();  // an empty list still sends the frame: all black after loading
    add(0, 1, 0x000000FF);
    display();
    display();
    EXPECT_EQ(sdkCalls(), (Lines{"Init = 0",
                                 "CreateMousepadEffect(2, 00000000*15) = 0, id 1", "SetEffect(id 1)", "DeleteEffect(id 1)",
                                 "CreateMousepadEffect(2, 000000FF*15) = 0, id 2", "SetEffect(id 2)", "DeleteEffect(id 2)",
                                 "CreateMousepadEffect(2, 000000FF*15) = 0, id 3", "SetEffect(id 3)", "DeleteEffect(id 3)"}));
    EXPECT_EQ(MarkerEffect::painted, (std::vector<int>{1, 1}));
}

TEST_F(EffectListTest, TheFrameKeepsItsColoursAcrossEndAndClear) {
    initialise();
    add(0, 1, 0x000000FF);
    display();
    list->endEffects();
    // The list is empty now, so the colours sent can only be those the frame kept.
    display();
    EXPECT_EQ(lastFrame(), std::vector<std::uint32_t>(15, 0x000000FF)) << "ending blanked the device";

    add(0, 2, 0x0000FF00, {7});
    display();
    std::vector<std::uint32_t> expected(15, 0x000000FF);
    // Only cell 7 was repainted; the other cells still show the effect that has ended.
    expected[7] = 0x0000FF00;
    EXPECT_EQ(lastFrame(), expected);
    list->clearAll();
    display();
    EXPECT_EQ(lastFrame(), expected);
}

// Ending or clearing empties the list and gives its slots to the next frame's effects, first slot
// first; effects made before the list grew stay where they were made.
TEST_F(EffectListTest, EndAndClearEmptyTheListAndTheNextFrameReusesItsSlots) {
    // Ending and clearing must also work on a list that has never held an effect.
    list->endEffects();
    list->clearAll();
    EXPECT_EQ(list->size(), 0u);

    // Addresses as numbers: the effects themselves are gone once their frame ends.
    const auto addresses = [&] {
        std::vector<std::uintptr_t> listed;
        for (std::size_t i = 0; i < list->size(); ++i) listed.push_back(reinterpret_cast<std::uintptr_t>(&list->at(i)));
        return listed;
    };
    for (int i = 0; i < 40; ++i) add(i, i);  // past the list's own 16 slots, into its first chunk
    const std::vector<std::uintptr_t> first = addresses();
    for (int i = 0; i < 3; ++i) add(-1, 100 + i);  // in front of all: the others stay in their slots
    // Three effects now stand in front. Without them the addresses must equal the earlier ones:
    // inserting shifts the order, not the effects.
    std::vector<std::uintptr_t> moved = addresses();
    moved.erase(moved.begin(), moved.begin() + 3);
    EXPECT_EQ(moved, first);

    // The first element is spelled std::pair so that the loop can deduce its type; the second
    // converts to it.
    for (const auto& [ending, name] : {std::pair{&MarkerList::endEffects, "END"}, {&MarkerList::clearAll, "CLEAR"}}) {
        SCOPED_TRACE(name);
        (list.get()->*ending)();
        EXPECT_EQ(list->size(), 0u);
        // The first pass follows a frame of 43 effects, yet these 40 must get the original
        // addresses in the original order, so slots are handed out again from the first.
        for (int i = 0; i < 40; ++i) add(i, i);
        EXPECT_EQ(addresses(), first) << "a frame after the first took other slots than its";
    }
    EXPECT_TRUE(standin::calls().empty()) << "ending or clearing touched the SDK";
}

#if defined(__SANITIZE_ADDRESS__)
// An ended effect's slot is poisoned until an ADD takes it again, so that a use after END is caught.
TEST_F(EffectListTest, AnEndedEffectsSlotIsPoisonedUntilTakenAgain) {
    for (int i = 0; i < 20; ++i) add(i, i);
    // Plain addresses, never dereferenced once the effects have ended. With 16 slots in the list
    // itself, index 19 lies in a chunk, so both kinds of slot are covered.
    const void* const firstSlot = &list->at(0);
    const void* const lastSlot = &list->at(19);
    EXPECT_EQ(__asan_address_is_poisoned(firstSlot), 0);
    list->endEffects();
    EXPECT_NE(__asan_address_is_poisoned(firstSlot), 0) << "one of the list's own slots";
    EXPECT_NE(__asan_address_is_poisoned(lastSlot), 0) << "a slot of a chunk";
    // One add takes back one slot; the slot in the chunk must stay poisoned.
    add(0, 1);
    EXPECT_EQ(&list->at(0), firstSlot);
    EXPECT_EQ(__asan_address_is_poisoned(firstSlot), 0);
    EXPECT_NE(__asan_address_is_poisoned(lastSlot), 0);
}
#endif

// A failed create's line is written once per run of failures of the device, and again after a
// success: a service that refuses frames for seconds writes one line, not one a frame.
TEST_F(EffectListTest, FailedCreateNamesTheCodeOncePerRunAndSendsNothingElse) {
    initialise();
    add(0, 1, 0x000000FF);
    // Each display's answer and the lines it writes, in turn.
    const std::pair<std::int32_t, Lines> cases[] = {
        {87, {"RZRESULT_INVALID_PARAMETER"}}, {87, {}}, {1168, {}}, {0, {}}, {1168, {"RZRESULT_NOT_FOUND"}},
        {0, {}},  {2, {}},  {-1, {}},  {0, {}},  {-1, {"RZRESULT_INVALID"}}, {-1, {}}};
    std::size_t index = 0;
    for (const auto& [answer, lines] : cases) {
        standin::reset();
        standin::answers().create = answer;
        EXPECT_EQ(display(), lines) << "display " << index << ", answer " << answer;
        ASSERT_EQ(standin::calls().size(), answer == 0 ? 3u : 1u) << "SetEffect or DeleteEffect after a failed create";
        ++index;
    }
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(frame(), std::vector<std::uint32_t>(15, 0x000000FF)) << "the frame lost what was painted";
}

TEST_F(EffectListTest, EachDeviceSendsItsOwnShapeAndEffectType) {
    initialise();
    KeyboardEffectList keyboard(*binding);
    MouseEffectList mouse(*binding);
    HeadsetEffectList headset(*binding);
    MousepadEffectList mousepad(*binding);
    standin::reset();
    keyboard.displayEffects();
    mouse.displayEffects();
    mousepad.displayEffects();
    headset.displayEffects();
    const Lines creates = {"CreateKeyboardEffect(2, 00000000*132) = 0, id 1", "CreateMouseEffect(8, 00000000*63) = 0, id 2",
                           "CreateMousepadEffect(2, 00000000*15) = 0, id 3", "CreateHeadsetEffect(4, 00000000*5) = 0, id 4"};
    Lines seen;
    for (const std::string& call : sdkCalls())
        if (call.rfind("Create", 0) == 0) seen.push_back(call);
    EXPECT_EQ(seen, creates);
}

}  // namespace
}  // namespace kelvix::testing
