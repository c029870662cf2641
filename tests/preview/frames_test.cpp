/*
 * Follows a recorded log on its way to the frames a user picks. Log text is parsed into device
 * updates, the updates are gathered into frames that each hold the whole board, and a list such as
 * "4-last" becomes frame indexes. Each stage is tested alone on hand-made input, so a failure
 * points to one stage. Error messages are compared as whole strings, so rewording one means
 * changing its case here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_frames.h"
#include "frame_log_reader.h"
#include "frame_selection.h"

namespace preview {
namespace {

const std::string firstLine = "kelvix frame log 1\n";

TEST(FrameLogReader, ReadsEachUpdateWithItsTimeDeviceAndCells) {
    // The blank line between the updates is skipped. A "*" repeats a colour, so the second update
    // unfolds to 1 + 3 + 1 = 5 cells.
    const FrameLog log = readFrameLog(firstLine + "0.000 keyboard 000000FF*132\r\n\n40.5 headset 00000001 00000002*3 00000003\n",
                                      "f.log");
    // These two stop the test on failure, because the checks below index into the updates.
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.updates.size(), 2u);
    EXPECT_EQ(log.updates[0].device, &standin::keyboardDevice);
    EXPECT_EQ(log.updates[0].cells, std::vector<std::uint32_t>(132, 0xFFu));
    EXPECT_EQ(log.updates[1].milliseconds, 40.5);
    EXPECT_EQ(log.updates[1].cells, (std::vector<std::uint32_t>{1, 2, 2, 2, 3}));
}

TEST(FrameLogReader, NamesTheLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "f.log: empty, not a frame log of the virtual devices"},
        {"Init = 0\n", "f.log:1: not a frame log of the virtual devices (its first line is not \"kelvix frame log 1\")"},
        {firstLine + "0 keyboard 000000FF*132\nsoon mouse 00000000*63\n",
         "f.log:3: 'soon' is not a time in milliseconds, no earlier than the line before"},
        {firstLine + "5 keyboard 000000FF*132\n4 keyboard 000000FF*132\n",
         "f.log:3: '4' is not a time in milliseconds, no earlier than the line before"},
        {firstLine + "0 toaster 00000000*5\n", "f.log:2: unknown device 'toaster'"},
        {firstLine + "0 mouse 00000000*62\n", "f.log:2: the mouse has 63 cells, not 62"},
        {firstLine + "0 mouse\n", "f.log:2: the mouse has 63 cells, not 0"},
        {firstLine + "0 headset red*5\n", "f.log:2: the cells are not colours such as 00FF8000 or 000000FF*3"},
        {firstLine + "0 headset 00000000*9999999\n", "f.log:2: the cells are not colours such as 00FF8000 or 000000FF*3"},
    };
    for (const Case& c : cases) {
        const FrameLog log = readFrameLog(c.text, "f.log");
        EXPECT_EQ(log.error, c.error) << c.text;
        EXPECT_TRUE(log.updates.empty()) << c.text;
    }
}

// Fills the whole device with one colour. The update keeps the device's address, so DEVICE must
// outlive it.
DeviceUpdate update(double milliseconds, const standin::VirtualDevice& device, std::uint32_t colour) {
    return DeviceUpdate{milliseconds, &device, std::vector<std::uint32_t>(device.cells(), colour)};
}

TEST(BoardFrames, GatherOneDisplayOfEachDeviceIntoAFrame) {
    using standin::headsetDevice;
    using standin::keyboardDevice;
    using standin::mouseDevice;
    struct Case {
        const char* what;
        std::vector<DeviceUpdate> updates;
        std::vector<double> frameTimes;
    };
    // With a limit of 10 ms, an update at 10 still joins the frame and one at 10.5 does not. In
    // the last case 12 is only 6 after the update before it, but 12 after the frame's start at 0,
    // so it opens a new frame.
    const Case cases[] = {
        {"one tick of three devices", {update(0, keyboardDevice, 1), update(0.3, mouseDevice, 2), update(0.6, headsetDevice, 3)}, {0}},
        {"the same device again starts a frame", {update(0, keyboardDevice, 1), update(0.2, keyboardDevice, 2)}, {0, 0.2}},
        {"a pause starts a frame", {update(0, keyboardDevice, 1), update(10.5, mouseDevice, 2)}, {0, 10.5}},
        {"just within the limit", {update(0, keyboardDevice, 1), update(10, mouseDevice, 2)}, {0}},
        {"measured from the frame's first update",
         {update(0, keyboardDevice, 1), update(6, mouseDevice, 2), update(12, headsetDevice, 3)}, {0, 12}},
    };
    for (const Case& c : cases) {
        std::vector<double> times;
        // The start times alone show the grouping: there is one for each frame, and it is the time
        // of the frame's first update.
        for (const BoardFrame& frame : boardFrames(c.updates, 10.0)) times.push_back(frame.milliseconds);
        EXPECT_EQ(times, c.frameTimes) << c.what;
    }
}

TEST(BoardFrames, KeepWhatEachDeviceLastShowed) {
    const std::vector<BoardFrame> frames = boardFrames(
        {update(0, standin::keyboardDevice, 1), update(50, standin::mouseDevice, 2), update(100, standin::keyboardDevice, 3)});
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].board.cells[standin::mouseDevice.index], std::vector<std::uint32_t>(63, 0u)) << "black at first";
    EXPECT_EQ(frames[1].board.cells[standin::keyboardDevice.index], std::vector<std::uint32_t>(132, 1u));
    EXPECT_EQ(frames[2].board.cells[standin::mouseDevice.index], std::vector<std::uint32_t>(63, 2u));
    EXPECT_EQ(frames[2].board.cells[standin::keyboardDevice.index], std::vector<std::uint32_t>(132, 3u));
    // Only the device updated in this frame counts as changed, although the board still carries
    // the mouse's colours from the frame before.
    EXPECT_EQ(frames[2].changed, (std::vector<const standin::VirtualDevice*>{&standin::keyboardDevice}));
}

TEST(FrameSelection, ReadsNumbersRangesAndLast) {
    struct Case {
        const char* list;
        std::vector<std::size_t> frames;
        const char* error;
    };
    // The list counts from 1 and the result from 0. "5,1,2-3,3" gives 0, 1, 2, 4: sorted, with the
    // repeated 3 taken once.
    const Case cases[] = {
        {"all", {0, 1, 2, 3, 4}, ""},
        {"1", {0}, ""},
        {"last", {4}, ""},
        {"5,1,2-3,3", {0, 1, 2, 4}, ""},
        {"4-last", {3, 4}, ""},
        {"0", {}, "'0' is not a frame or a range of frames from 1 to 5"},
        {"6", {}, "'6' is not a frame or a range of frames from 1 to 5"},
        {"3-2", {}, "'3-2' is not a frame or a range of frames from 1 to 5"},
        {"1,,2", {}, "'' is not a frame or a range of frames from 1 to 5"},
        {"-1", {}, "'-1' is not a frame or a range of frames from 1 to 5"},
        {"", {}, "no frames chosen"},
    };
    for (const Case& c : cases) {
        const FrameSelection selection = selectFrames(c.list, 5);
        EXPECT_EQ(selection.frames, c.frames) << c.list;
        EXPECT_EQ(selection.error, c.error) << c.list;
    }
}

}  // namespace
}  // namespace preview
