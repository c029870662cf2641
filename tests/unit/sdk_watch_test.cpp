#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame_mailbox.h"
#include "sdk/sdk_watch.h"

namespace standin {
namespace {

// One call the watch is told of: Init (succeeded or not), UnInit, a frame of a device at a time, or
// a create of a device with an effect type.
struct Step {
    enum Kind { init, failedInit, unInit, frame, create } kind;
    const VirtualDevice* device = nullptr;
    std::int64_t value = 0;  // frames: the time in milliseconds; creates: the effect type
    int repeat = 1;          // this many; frames one millisecond apart from VALUE on
};

std::vector<std::string> play(const std::vector<Step>& steps) {
    SdkWatch watch;
    std::vector<std::string> lines;
    for (const Step& step : steps)
        for (int i = 0; i < step.repeat; ++i) {
            std::vector<SdkReportText> said;
            switch (step.kind) {
            case Step::init: said = watch.init(true); break;
            case Step::failedInit: said = watch.init(false); break;
            case Step::unInit: said = watch.unInit(); break;
            case Step::frame: said = watch.frame(*step.device, (step.value + i) * 1'000'000); break;
            case Step::create: said = watch.create(*step.device, static_cast<std::int32_t>(step.value)); break;
            }
            for (const SdkReportText& report : said) lines.push_back(report.line);
        }
    return lines;
}

const std::string beforeInit =
    "Kelvix SDK stand-in: a frame was sent before Init; the real SDK shows nothing until Init succeeds";
const std::string afterUnInit = "Kelvix SDK stand-in: a frame was sent after UnInit; the real SDK may refuse it";
const std::string secondInit = "Kelvix SDK stand-in: Init was called again while initialised; the real SDK may refuse it";
std::string tooFast(const char* device) {
    return std::string("Kelvix SDK stand-in: more than 100 frames in one second on the ") + device +
           "; the real SDK takes about one frame every 10 ms";
}

std::string notAGrid(const char* device, int type) {
    return "Kelvix SDK stand-in: effect type " + std::to_string(type) + " on the " + device +
           " is not a grid of colours; the real SDK would show its own effect";
}
const std::string mouseLights = "Kelvix SDK stand-in: effect type 3 on the mouse is the old list of 30 lights by LED "
                                "id, which the real SDK reads in place of the grid";

TEST(SdkWatch, SaysEachKindOfDifferenceOnceAndNothingElse) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> said;
    } cases[] = {
        {"a game as the SDK wants it: 100 frames a second, each device its own",
         {{Step::init}, {Step::frame, &keyboardDevice, 0, 100}, {Step::frame, &keyboardDevice, 1000, 100},
          {Step::frame, &mouseDevice, 0, 100}, {Step::unInit}, {Step::init}, {Step::unInit}},
         {}},
        {"frames before Init, and before an Init that failed",
         {{Step::frame, &mouseDevice}, {Step::failedInit}, {Step::frame, &mouseDevice}, {Step::init},
          {Step::frame, &mouseDevice}},
         {beforeInit}},
        {"frames after UnInit, again after a second UnInit",
         {{Step::init}, {Step::unInit}, {Step::frame, &headsetDevice}, {Step::unInit}, {Step::frame, &headsetDevice}},
         {afterUnInit}},
        {"Init while initialised, twice; a failed one too",
         {{Step::init}, {Step::init}, {Step::failedInit}, {Step::init}},
         {secondInit}},
        {"101 frames in 1 s on the mousepad, then on the keyboard",
         {{Step::init}, {Step::frame, &mousepadDevice, 0, 101}, {Step::frame, &keyboardDevice, 0, 101}},
         {tooFast("mousepad")}},
        {"101 frames in just over a second",
         {{Step::init}, {Step::frame, &keyboardDevice, 0, 1}, {Step::frame, &keyboardDevice, 1000, 100}},
         {}},
        {"each device's grid type, twice",
         {{Step::init}, {Step::create, &keyboardDevice, 2, 2}, {Step::create, &mouseDevice, 8, 2},
          {Step::create, &mousepadDevice, 2, 2}, {Step::create, &headsetDevice, 4, 2}},
         {}},
        {"the mouse's list of lights, three times",
         {{Step::init}, {Step::create, &mouseDevice, 3, 3}},
         {mouseLights}},
        {"types that are no grid: once per device and type",
         {{Step::init}, {Step::create, &mouseDevice, 9, 2}, {Step::create, &mouseDevice, 1},
          {Step::create, &mouseDevice, 9},
          {Step::create, &keyboardDevice, 9}, {Step::create, &keyboardDevice, 3}, {Step::create, &keyboardDevice, 8},
          {Step::create, &mousepadDevice, 4}, {Step::create, &headsetDevice, 2}, {Step::create, &headsetDevice, -1},
          {Step::create, &mouseDevice, 1}},
         {notAGrid("mouse", 9), notAGrid("mouse", 1), notAGrid("keyboard", 9), notAGrid("keyboard", 3),
          notAGrid("keyboard", 8), notAGrid("mousepad", 4), notAGrid("headset", 2), notAGrid("headset", -1)}},
    };
    for (const auto& c : cases) EXPECT_EQ(play(c.steps), c.said) << c.what;
}

TEST(FrameMailbox, WakesTheViewOnceUntilItTakesAndHandsOverTheLatest) {
    FrameMailbox mailbox;
    Board board;
    board.cells[mouseDevice.index][5] = 0x000000FFu;
    EXPECT_TRUE(mailbox.post(board, mouseDevice, 10.0));
    board.cells[mouseDevice.index][5] = 0x0000FF00u;
    // Posted for the headset although a mouse cell changed: the mailbox hands over the whole
    // board, so the new mouse colour must arrive too.
    EXPECT_FALSE(mailbox.post(board, headsetDevice, 20.0)) << "woken already, not yet taken";
    ViewFrames taken;
    mailbox.take(taken);
    EXPECT_EQ(taken.board.cells[mouseDevice.index][5], 0x0000FF00u);
    EXPECT_EQ(taken.shown, &headsetDevice);
    EXPECT_EQ(taken.lastMilliseconds, 20.0);
    EXPECT_EQ(taken.frameCounts[mouseDevice.index], 1u);
    EXPECT_EQ(taken.frameCounts[headsetDevice.index], 1u);
    EXPECT_TRUE(mailbox.post(board, mouseDevice, 30.0)) << "taken: the next frame wakes again";
    // Counts run on across a take: the mouse has posted twice by now, once before it and once
    // after.
    EXPECT_EQ(mailbox.frameCounts()[mouseDevice.index], 2u);
}

}  // namespace
}  // namespace standin
