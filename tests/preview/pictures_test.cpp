/*
 * Checks pictures of the board from painting to browser: a PNG painted directly, the font and
 * layout behind it, the stills and page the tool makes from a log, and that page in headless
 * Chromium. One table of chosen cells feeds the direct still, the tool's still and the browser's
 * screenshot, so all of them must show the same colours in the same places. The fixtures build on
 * each other: a scratch folder, then the tool, then the browser. The programs to run are named by
 * the macros KELVIX_PREVIEW_TOOL and KELVIX_CHROMIUM, which the build has to define.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "board_image.h"
#include "bitmap_font.h"
#include "board_layout.h"
#include "picture_files.h"
#include "png_file.h"
#include "run_lengths.h"

namespace preview::testing {
namespace {

using standin::headsetDevice;
using standin::keyboardDevice;
using standin::mouseDevice;
using standin::mousepadDevice;

// Chosen cells, the colours a test gives them and what a picture shows of them: corners, wide
// keys, keyless cells (half as bright), each device's ends and lights.
struct ChosenCell {
    const standin::VirtualDevice& device;
    std::size_t row, column;
    std::uint32_t colour;
    // Kept apart from the given colour because a keyless cell is dimmed.
    std::uint32_t shown;
};
// Colours are 0x00BBGGRR, and dimming halves each channel, rounding down. Keyboard cell (5, 21) is
// given blue as 0x00FF0000 and shows 0x007F0000.
const ChosenCell chosenCells[] = {
    {keyboardDevice, 0, 0, 0x000000FFu, 0x0000007Fu},    {keyboardDevice, 0, 1, 0x0000FFFFu, 0x0000FFFFu},
    {keyboardDevice, 2, 9, 0x000080FFu, 0x000080FFu},    {keyboardDevice, 5, 7, 0x00FF8000u, 0x00FF8000u},
    {keyboardDevice, 4, 21, 0x00008000u, 0x00008000u},   {keyboardDevice, 5, 21, 0x00FF0000u, 0x007F0000u},
    {mouseDevice, 0, 0, 0x0000FF00u, 0x00007F00u},       {mouseDevice, 2, 3, 0x000000C0u, 0x000000C0u},
    {mouseDevice, 1, 0, 0x00C0C000u, 0x00C0C000u},       {mouseDevice, 8, 6, 0x00FFFF00u, 0x007F7F00u},
    {mousepadDevice, 0, 7, 0x00FF00FFu, 0x00FF00FFu},    {mousepadDevice, 0, 14, 0x00808080u, 0x00808080u},
    {headsetDevice, 0, 0, 0x00123456u, 0x00123456u},     {headsetDevice, 0, 4, 0x00FFFFFFu, 0x00FFFFFFu},
};

// Reads the middle pixel of each cell, clear of the rounded corners and of the label at the top
// left. PNG must have been read without error, as its pixels are indexed unchecked. A wrong cell
// does not stop the loop, so one run names them all.
void expectChosenColours(const DecodedPng& png, const char* what) {
    for (const ChosenCell& cell : chosenCells)
        EXPECT_EQ(hexColour(png.middleOf(cellPlace(cell.device, cell.row, cell.column))), hexColour(cell.shown))
            << what << ": " << cell.device.name << " (" << cell.row << ", " << cell.column << ")";
}

// Every device lit in a grey of its own, and the chosen cells in theirs, as log lines.
std::vector<std::string> chosenFrameLines(double milliseconds) {
    standin::Board board;
    // Index 0 gives 0x00202020 and index 3 gives 0x00808080. The product stays a grey up to index
    // 6; beyond that a channel would carry into the next.
    for (const standin::VirtualDevice& device : standin::virtualDevices)
        board.cells[device.index].assign(device.cells(), 0x00202020u * static_cast<std::uint32_t>(device.index + 1));
    // Must follow the grey fill, which would overwrite these cells. Cells lie row after row, so
    // keyboard cell (2, 9) with 22 columns is number 2 * 22 + 9 = 53.
    for (const ChosenCell& cell : chosenCells)
        board.cells[cell.device.index][cell.row * cell.device.columns + cell.column] = cell.colour;
    std::vector<std::string> lines;
    // All the lines carry the same time, so the tool gathers them into one frame.
    for (const standin::VirtualDevice& device : standin::virtualDevices)
        lines.push_back(std::to_string(milliseconds) + " " + device.name + " " + standin::runLengths(board.cells[device.index]));
    return lines;
}

TEST_F(PictureTest, APngStillDecodesToEachCellsColour) {
    // The cells are written by index without being sized first, which relies on a new board
    // already holding a black cell for each place.
    standin::Board board;
    for (const ChosenCell& cell : chosenCells)
        board.cells[cell.device.index][cell.row * cell.device.columns + cell.column] = cell.colour;
    const std::filesystem::path path = folder / "still.png";
    ASSERT_EQ(writePng(path, paintBoard(boardLayout(), board)), "");

    const DecodedPng png = readPng(path);
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, boardLayout().width);
    EXPECT_EQ(png.height, boardLayout().height);
    expectChosenColours(png, "still");
    // This key lies next to the lit (2, 9), so it also shows that a colour stays within its own
    // key.
    EXPECT_EQ(hexColour(png.middleOf(cellPlace(keyboardDevice, 2, 10))), hexColour(0)) << "an unlit key is black";
    const Rect& key = cellPlace(keyboardDevice, 2, 9).rect;
    // The key's last column is x + width - 1, so this pixel is the second one past its edge.
    // Taking the first body for the keyboard's relies on the layout listing the keyboard first.
    EXPECT_EQ(hexColour(png.at(key.x + key.width + 1, key.y + 5)), hexColour(boardLayout().bodies.front().colour))
        << "between two keys lies the keyboard's body";
    EXPECT_EQ(hexColour(png.at(1, 1)), hexColour(boardLayout().background));
    EXPECT_EQ(hexColour(png.at(key.x, key.y)), hexColour(boardLayout().bodies.front().colour))
        << "a key's corners are rounded off";
    // Labels in the top-left corner of each keycap, light on a dark key and dark on a light one:
    // the first pixel of "ESC" and of "F1" is the top-left corner of the E and of the F.
    const Rect& esc = cellPlace(keyboardDevice, 0, 1).rect;
    const Rect& f1 = cellPlace(keyboardDevice, 0, 3).rect;
    EXPECT_EQ(hexColour(png.at(esc.x + labelInset, esc.y + labelInset)), hexColour(0x00181818u)) << "on yellow Esc";
    EXPECT_EQ(hexColour(png.at(f1.x + labelInset, f1.y + labelInset)), hexColour(0x00D0D0D0u)) << "on black F1";
    // One step right and down from the corner lies between the strokes of the F, where the key's
    // own black must show through. A solid block in place of the letter would pass the check above
    // but not this one.
    EXPECT_EQ(hexColour(png.at(f1.x + labelInset + 1, f1.y + labelInset + 1)), hexColour(0)) << "inside the F";
}

TEST(BitmapFont, DrawsEachLabelOfTheKeyboard) {
    // An empty label has nothing to check, but a character without a single lit pixel would leave
    // a gap on the key.
    for (const layout::CellPlace& cell : layout::deviceLayout(keyboardDevice).cells)
        for (const char* c = cell.label; *c != '\0'; ++c) {
            bool anyPixel = false;
            for (std::uint8_t row : glyph(*c)) anyPixel = anyPixel || row != 0;
            EXPECT_TRUE(anyPixel) << "'" << *c << "' of " << cell.name;
        }
    // This covers the cells of all devices, not just the keyboard. The strict comparison leaves at
    // least one free pixel column to the right of the text.
    for (const CellPlace& place : boardLayout().cells)
        EXPECT_LT(labelInset + textWidth(place.cell->label), place.rect.width) << place.cell->name;
}

TEST(BoardLayout, KeepsEveryCellInsideThePictureAndApartFromTheOthers) {
    const BoardLayout& layout = boardLayout();
    std::size_t cells = 0;
    for (const standin::VirtualDevice& device : standin::virtualDevices) cells += device.cells();
    // Keyless cells need a place too, since the tests look up cells by row and column alone.
    ASSERT_EQ(layout.cells.size(), cells);
    for (const CellPlace& a : layout.cells) {
        const Rect& r = a.rect;
        // x + width is one past the last pixel, so it may equal the picture's width.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= layout.width && r.y + r.height <= layout.height)
            << a.device->name << " (" << a.row() << ", " << a.column() << ")";
        // Rectangles are not tested for overlap as such: what matters is that no cell covers the
        // middle of another, the pixel the colour checks read. Each pair is looked at both ways,
        // because a wide key can cover a small one's middle without the reverse being true.
        for (const CellPlace& b : layout.cells) {
            // A cell contains its own middle, so it must not be compared with itself.
            if (&a == &b) continue;
            EXPECT_FALSE(r.contains(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2))
                << a.device->name << " (" << a.row() << ", " << a.column() << ") covers " << b.device->name << " ("
                << b.row() << ", " << b.column() << ")";
        }
    }
}

// The tool itself, as make demo runs it.
class PreviewToolTest : public PictureTest {
protected:
    // ARGUMENTS goes to the shell as it stands, so one string can hold several options.
    CommandResult preview(const std::string& arguments) {
        return runCommand(std::string(KELVIX_PREVIEW_TOOL) + " " + arguments);
    }
};

TEST_F(PreviewToolTest, WritesAStillOfEachFrameAndThePage) {
    // The updates at 0 and 0.3 ms are close enough to share frame 1. Those at 500 ms form frame 2.
    std::vector<std::string> lines = {"0.000 keyboard 000000FF*132", "0.300 mouse 0000FF00*63"};
    for (const std::string& line : chosenFrameLines(500.0)) lines.push_back(line);
    const std::filesystem::path log = writeLog("frames.log", lines);
    const CommandResult result = preview("--out " + folder.string() + "/out " + log.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The whole output is compared, so the spacing and the plural wording count as well.
    EXPECT_EQ(result.output, "kelvix-preview: 2 frames, 0.500 s, from " + log.string() + "\npage:   " + folder.string() +
                                 "/out/preview.html\nstills: " + folder.string() +
                                 "/out/stills/frame-0001.png to frame-0002.png (2 files)\n");
    const DecodedPng first = readPng(folder / "out/stills/frame-0001.png");
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(hexColour(first.middleOf(cellPlace(keyboardDevice, 3, 3))), hexColour(0x000000FFu));
    EXPECT_EQ(hexColour(first.middleOf(cellPlace(mouseDevice, 4, 3))), hexColour(0x0000FF00u));
    EXPECT_EQ(hexColour(first.middleOf(cellPlace(headsetDevice, 0, 2))), hexColour(0)) << "not yet shown: black";
    const DecodedPng second = readPng(folder / "out/stills/frame-0002.png");
    ASSERT_EQ(second.error, "");
    expectChosenColours(second, "frame 2");
}

TEST_F(PreviewToolTest, WritesChosenFramesBesideTheLogByDefault) {
    // At 20 ms apart each update is a frame of its own, which makes "last" frame 3.
    const std::filesystem::path log = writeLog("frames.log", {"0 headset 000000FF*5", "20 headset 0000FF00*5", "40 headset 00FF0000*5"});
    const CommandResult result = preview("--frames last --no-page " + log.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Without --out the results go to the log's own folder. A still keeps its frame's number in
    // the log, so the only one written is frame-0003 and not frame-0001.
    EXPECT_NE(result.output.find("still:  " + folder.string() + "/stills/frame-0003.png\n"), std::string::npos)
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "stills/frame-0001.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "preview.html"));
    EXPECT_EQ(hexColour(readPng(folder / "stills/frame-0003.png").middleOf(cellPlace(headsetDevice, 0, 4))),
              hexColour(0x00FF0000u));
}

TEST_F(PreviewToolTest, RefusesABrokenLogOrListAndWritesNothing) {
    const std::filesystem::path broken = writeLog("broken.log", {"0 mouse 00000000*60"});
    // Holds only the opening line. That reads without error but yields no frame, which the tool
    // refuses with a message of its own.
    const std::filesystem::path empty = writeLog("empty.log", {});
    const std::filesystem::path sound = writeLog("sound.log", {"0 mouse 00000000*63"});
    struct Case {
        std::string arguments;
        int exitCode;
        std::string output;
    };
    // A log that cannot be used ends with 1, and a bad argument with 2. The sound log has a single
    // frame, so asking for frame 2 is out of range.
    const Case cases[] = {
        {broken.string(), 1, broken.string() + ":2: the mouse has 63 cells, not 60\n"},
        {empty.string(), 1, empty.string() + ": no frame was shown on any device\n"},
        {(folder / "missing.log").string(), 1, (folder / "missing.log").string() + ": cannot be read\n"},
        {"--frames 2 " + sound.string(), 2, "--frames 2: '2' is not a frame or a range of frames from 1 to 1\n"},
    };
    for (const Case& c : cases) {
        const CommandResult result = preview(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
    // The logs lie in this folder and no case gives --out, so anything written by any of the runs
    // would turn up here.
    EXPECT_FALSE(std::filesystem::exists(folder / "stills"));
    EXPECT_FALSE(std::filesystem::exists(folder / "preview.html"));
}

// The page in a real browser: headless Chromium, as a person would open it.
class HtmlPageTest : public PreviewToolTest {
protected:
    // The command that opens URL and does WHAT once the page's clock has run MILLISECONDS.
    std::string chromium(const std::string& what, const std::string& url, int milliseconds = 2000) {
        // A profile in the scratch folder keeps the run apart from the user's own browser
        // settings.
        const std::filesystem::path profile = folder / "chromium-profile";
        // Chromium does not start as root with its sandbox on, hence the switch for user id 0. A
        // scale factor of 1 makes one page pixel one screenshot pixel, so layout coordinates hold
        // in both. The quotes around URL keep the shell from taking its "&" as the end of the
        // command.
        return std::string(KELVIX_CHROMIUM) + (::geteuid() == 0 ? " --no-sandbox" : "") +
               " --headless --disable-gpu --hide-scrollbars --force-device-scale-factor=1 --user-data-dir=" +
               profile.string() + " --virtual-time-budget=" + std::to_string(milliseconds) + " " + what + " '" + url +
               "'";
    }
};

TEST_F(HtmlPageTest, ShowsTheChosenFrameInEachKeysColour) {
    std::vector<std::string> lines = {"0 keyboard 000000FF*132", "0.2 mouse 0000FF00*63"};
    for (const std::string& line : chosenFrameLines(100.0)) lines.push_back(line);
    ASSERT_EQ(preview("--no-stills " + writeLog("frames.log", lines).string()).exitCode, 0);
    const std::string page = "file://" + (folder / "preview.html").string();
    const std::filesystem::path shot = folder / "shot.png";
    // The window is taller than the board so that all of it is in the shot. The layout's
    // coordinates are used on the screenshot unchanged, so the page must draw the board from its
    // top-left corner.
    const std::string size = std::to_string(boardLayout().width) + "," + std::to_string(boardLayout().height + 120);

    CommandResult result = runCommand(chromium("--window-size=" + size + " --screenshot=" + shot.string(), page + "#frame=2"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    DecodedPng png = readPng(shot);
    ASSERT_EQ(png.error, "");
    expectChosenColours(png, "frame 2 in the browser");

    // Writes over the first shot. Had the old picture stayed, the checks below would notice:
    // keyboard cell (2, 9) was 0x000080FF in frame 2 and is 0x000000FF in frame 1.
    result = runCommand(chromium("--window-size=" + size + " --screenshot=" + shot.string(), page + "#frame=1"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    png = readPng(shot);
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(hexColour(png.middleOf(cellPlace(keyboardDevice, 2, 9))), hexColour(0x000000FFu)) << "frame 1";
    EXPECT_EQ(hexColour(png.middleOf(cellPlace(mousepadDevice, 0, 7))), hexColour(0)) << "frame 1";
}

TEST_F(HtmlPageTest, NamesTheColourOfTheCellUnderThePointer) {
    std::vector<std::string> lines = chosenFrameLines(0.0);
    ASSERT_EQ(preview("--no-stills " + writeLog("frames.log", lines).string()).exitCode, 0);
    // --dump-dom prints the page as its scripts have left it, so text they put there can be
    // searched for in the output.
    const CommandResult result = runCommand(chromium("--dump-dom", "file://" + (folder / "preview.html").string() + "#frame=1"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("frame 1 of 1 at 0.000 s (keyboard, mouse, mousepad, headset)"), std::string::npos)
        << result.output;
    // The readout names the key or light, its cell and its colour; a keyless cell says so.
    const std::pair<const char*, const char*> cases[] = {
        {"keyboard,2,9", "I, keyboard cell (2, 9): #FF8000 (0x000080FF as the SDK takes it)"},
        {"mouse,2,3", "scroll wheel, mouse cell (2, 3): #C00000 (0x000000C0 as the SDK takes it)"},
        {"keyboard,5,21", "no key, keyboard cell (5, 21): #0000FF (0x00FF0000 as the SDK takes it)"},
    };
    // The page writes colours as #RRGGBB, the reverse byte order of the log: 0x000080FF reads
    // #FF8000. The readout gives the colour the cell was sent, not the dimmed one, so (5, 21)
    // reads 0x00FF0000 though the picture shows 0x007F0000.
    for (const auto& [cell, readout] : cases) {
        // There is no pointer to move in a headless run, so "cell" in the address names the cell
        // it would be over.
        const CommandResult pointed =
            runCommand(chromium("--dump-dom", "file://" + (folder / "preview.html").string() + "#frame=1&cell=" + cell));
        ASSERT_EQ(pointed.exitCode, 0) << pointed.output;
        EXPECT_NE(pointed.output.find(readout), std::string::npos) << cell << ":\n" << pointed.output;
    }
}

TEST_F(HtmlPageTest, PlaysTheFramesWithTheirTiming) {
    const std::filesystem::path log = writeLog(
        "frames.log", {"0 headset 000000FF*5", "1000 headset 0000FF00*5", "2000 headset 00FF0000*5", "3000 headset 00FFFFFF*5"});
    ASSERT_EQ(preview("--no-stills " + log.string()).exitCode, 0);
    const std::string page = "file://" + (folder / "preview.html").string();
    // Chromium's clock runs as fast as the page lets it: the frame shown after a while of it is
    // the one the recorded times say.
    struct Case {
        int milliseconds;
        const char* shown;
    };
    // The first two moments fall half a second from the nearest change of frame, which leaves room
    // for a slow start: 2500 lies between the frames at 2000 and 3000. By 6000 the recording is
    // long over, and the last frame must still be showing.
    const Case cases[] = {
        {500, "frame 1 of 4 at 0.000 s"},
        {2500, "frame 3 of 4 at 2.000 s"},
        {6000, "frame 4 of 4 at 3.000 s"},
    };
    for (const Case& c : cases) {
        // The address names no frame here, so the page plays from the beginning.
        const CommandResult result = runCommand(chromium("--dump-dom", page, c.milliseconds));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.shown), std::string::npos) << "after " << c.milliseconds << " ms:\n" << result.output;
    }
}

}  // namespace
}  // namespace preview::testing
