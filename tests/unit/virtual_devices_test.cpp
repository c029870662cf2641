#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "created_effects.h"
#include "frame_log.h"
#include "preview.h"
#include "procedures.h"
#include "recorder.h"
#include "run_lengths.h"
#include "standin_sdk.h"
#include "terminal_view.h"
#include "text_canvas.h"

namespace standin {
namespace {

using kelvix::testing::hexColour;

TEST(RunLengths, ReadBackWhatIsWritten) {
    const std::vector<std::vector<std::uint32_t>> cases = {
        {}, {0x000000FF}, {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x0000FF00}, std::vector<std::uint32_t>(132, 0x00123456),
        {1, 2, 2, 1}};
    for (const auto& cells : cases) {
        std::vector<std::uint32_t> read;
        ASSERT_TRUE(readRunLengths(runLengths(cells), read, 1024)) << runLengths(cells);
        EXPECT_EQ(read, cells) << runLengths(cells);
    }
    EXPECT_EQ(runLengths({0x00FF0000, 0x00FF0000, 0x00FF0000, 0x0000FF00}), "00FF0000*3 0000FF00");
}

TEST(RunLengths, RejectWhatNoLogWrites) {
    for (const char* text : {"FF", "0000FF00*", "0000FF00*1", "0000FF00*-3", "0000FF00*2000", "0100FF00", "0000FG00",
                             "0000FF00*3x", "0000FF00*99999999999"}) {
        std::vector<std::uint32_t> cells;
        EXPECT_FALSE(readRunLengths(text, cells, 1024)) << text;
    }
}

TEST(FrameLogLine, GivesTheTimeToTheMicrosecondTheDeviceAndItsCells) {
    EXPECT_EQ(frameLogLine(40.1254, mouseDevice, std::vector<std::uint32_t>(63, 0x0000FF00)), "40.125 mouse 0000FF00*63");
    EXPECT_EQ(frameLogLine(0.0, headsetDevice, {1, 1, 2, 3, 3}), "0.000 headset 00000001*2 00000002 00000003*2");
}

// A line of terminal text read back: the glyph and colours of each character on the screen.
struct ScreenCell {
    std::string glyph;
    std::uint32_t foreground = terminalColour;
    std::uint32_t background = terminalColour;
};

std::vector<ScreenCell> readScreenLine(const std::string& line) {
    std::vector<ScreenCell> cells;
    ScreenCell pen;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b') {
            const std::size_t end = line.find_first_of("mK", i);
            const std::string code = line.substr(i + 2, end - i - 2);
            unsigned layer = 0, red = 0, green = 0, blue = 0;
            if (code == "0") pen = ScreenCell{};
            else if (code == "39") pen.foreground = terminalColour;
            else if (code == "49") pen.background = terminalColour;
            else if (std::sscanf(code.c_str(), "%u;2;%u;%u;%u", &layer, &red, &green, &blue) == 4)
                (layer == 38 ? pen.foreground : pen.background) = red | (green << 8) | (blue << 16);
            i = end + 1;
            continue;
        }
        // One glyph: a UTF-8 lead byte and its continuation bytes.
        std::size_t length = 1;
        while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0u) == 0x80u) ++length;
        pen.glyph = line.substr(i, length);
        cells.push_back(pen);
        i += length;
    }
    return cells;
}

TEST(TerminalView, DrawsEachKeyInItsColourAtItsPlace) {
    Board board;
    board.cells[keyboardDevice.index][2 * 22 + 9] = 0x000080FFu;
    board.cells[keyboardDevice.index][5 * 22 + 21] = 0x00FF0000u;
    board.cells[mouseDevice.index][8 * 7 + 6] = 0x0000FF00u;
    board.cells[mousepadDevice.index][14] = 0x00FFFFFFu;
    board.cells[headsetDevice.index][0] = 0x00123456u;
    const std::vector<std::string> lines = boardLines(board, mousepadDevice, 1234.6);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_NE(lines[0].find("1.235 s   mousepad"), std::string::npos) << lines[0];

    struct Case {
        const char* what;
        std::size_t line, column;
        std::uint32_t colour;
    };
    // A key is the upper half of two characters; keys are three characters apart.
    const Case cases[] = {
        {"keyboard (2, 9)", 3 + 2, 2 + 9 * 3, 0x000080FFu},  {"keyboard (5, 21)", 3 + 5, 2 + 21 * 3, 0x00FF0000u},
        {"keyboard (0, 0)", 3, 2, 0u},                         {"mouse (8, 6)", 11 + 8, 2 + 6 * 3, 0x0000FF00u},
        {"mousepad 14", 11, 26 + 2 + 14 * 3, 0x00FFFFFFu},   {"headset 0", 16, 26 + 2, 0x00123456u},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenCell> screen = readScreenLine(lines[c.line]);
        ASSERT_GT(screen.size(), c.column + 1) << c.what;
        for (std::size_t half = 0; half < 2; ++half) {
            EXPECT_EQ(screen[c.column + half].glyph, "\xE2\x96\x80") << c.what;
            EXPECT_EQ(hexColour(screen[c.column + half].foreground), hexColour(c.colour)) << c.what;
        }
        EXPECT_EQ(screen[c.column + 2].glyph, " ") << c.what << ": the gap after the key";
    }
}

TEST(TerminalView, RedrawsOverTheLastDrawing) {
    TerminalView view;
    const std::string first = view.redraw(Board{}, keyboardDevice, 0.0);
    const std::string second = view.redraw(Board{}, mouseDevice, 40.0);
    EXPECT_EQ(first.rfind("\x1b[0m", 0), 0u) << "the first drawing starts where the cursor is";
    EXPECT_EQ(second.rfind("\x1b[20A\r", 0), 0u) << "later ones go back up over the 20 lines drawn";
}

class PreviewTest : public kelvix::testing::StandinSdkTest {};

TEST_F(PreviewTest, SetEffectShowsTheFrameItsIdentifierStandsFor) {
    std::vector<std::uint32_t> cells(15, 0x00ABCDEFu);
    StandinEffectId id{};
    ASSERT_EQ(CreateMousepadEffect(2, cells.data(), &id), 0);
    EXPECT_NE(board().cells[mousepadDevice.index], cells) << "made, not yet shown";
    SetEffect(id);
    EXPECT_EQ(board().cells[mousepadDevice.index], cells);
    DeleteEffect(id);
    cells.assign(15, 0x00000001u);
    SetEffect(id);
    EXPECT_EQ(board().cells[mousepadDevice.index], std::vector<std::uint32_t>(15, 0x00ABCDEFu))
        << "a deleted effect shows nothing";
}

}  // namespace
}  // namespace standin
