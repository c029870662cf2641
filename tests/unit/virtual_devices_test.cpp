#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/created_effects.h"
#include "frame_log.h"
#include "preview.h"
#include "sdk/procedures.h"
#include "sdk/recorder.h"
#include "run_lengths.h"
#include "standin_sdk.h"
#include "terminal/terminal_view.h"
#include "terminal/text_canvas.h"

namespace standin {
namespace {

using kelvix::testing::hexColour;

TEST(RunLengths, ReadBackWhatIsWritten) {
    // Covers no cells, a single cell, a run with a different cell after it, a frame of one colour,
    // and a colour that returns after a gap and must not be joined to its first run.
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
    // A colour is exactly eight hex digits with a zero top byte, and a count follows the star only
    // for runs of two or more, so "*1" is refused. 2000 cells exceed the limit of 1024 passed
    // below, and the last count is too large for any run.
    for (const char* text : {"FF", "0000FF00*", "0000FF00*1", "0000FF00*-3", "0000FF00*2000", "0100FF00", "0000FG00",
                             "0000FF00*3x", "0000FF00*99999999999"}) {
        std::vector<std::uint32_t> cells;
        EXPECT_FALSE(readRunLengths(text, cells, 1024)) << text;
    }
}

TEST(FrameLogLine, GivesTheTimeToTheMicrosecondTheDeviceAndItsCells) {
    // The time is in milliseconds with three decimals, so 40.1254 is cut to 40.125.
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
    // Carries the current colours from one glyph to the next, as a terminal does, until a sequence
    // changes them.
    ScreenCell pen;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b') {
            // Each sequence in the line must end in m or K, the two endings looked for here. The
            // code is what lies between the two opening characters, ESC and the bracket, and that
            // ending.
            const std::size_t end = line.find_first_of("mK", i);
            const std::string code = line.substr(i + 2, end - i - 2);
            // Layer 38 sets the foreground, and another layer the background. "38;2;255;128;0"
            // becomes 0x000080FF, with red in the low byte.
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

TEST(TerminalView, DrawsEachCellInItsColourWhereTheLayoutPutsIt) {
    Board board;
    // A keyboard cell is row * 22 + column, so (2, 9) is cell 53. The mouse lines below use row *
    // 7 + column, where (8, 6) is cell 62, the last of 63.
    const std::pair<std::size_t, std::uint32_t> lit[] = {
        {2 * 22 + 9, 0x000080FFu}, {5 * 22 + 7, 0x00FF8000u}, {2 * 22 + 21, 0x0000FF00u},
        {3 * 22 + 17, 0x00FFFFFFu}, {5 * 22 + 21, 0x00FF0000u}};
    for (const auto& [cell, colour] : lit) board.cells[keyboardDevice.index][cell] = colour;
    board.cells[mouseDevice.index][2 * 7 + 3] = 0x000000FFu;
    board.cells[mouseDevice.index][8 * 7 + 6] = 0x0000FF00u;
    board.cells[mousepadDevice.index][14] = 0x00FFFFFFu;
    board.cells[headsetDevice.index][0] = 0x00123456u;
    const std::vector<std::string> lines = boardLines(board, mousepadDevice, 1234.6);
    // Fatal, because the lines are indexed from here on.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_NE(lines[0].find("1.235 s   mousepad"), std::string::npos) << lines[0];

    // The UTF-8 bytes of the upper half block and the full block. A tall key shows a full block on
    // its first line and an upper half on the next.
    const std::string upper = "\xE2\x96\x80";
    const std::string full = "\xE2\x96\x88";
    struct Case {
        const char* what;
        std::size_t line, column, width;
        std::string glyph;
        std::uint32_t colour;
    };
    // Keys are the upper half of their line, 3 columns to a standard key, Space and the numpad's
    // tall keys their own size; keyless cells one mark, half as bright, in the gap where the key
    // would be or along the keyboard's front edge.
    const Case cases[] = {
        {"keyboard I (2, 9)", 6, 32, 2, upper, 0x000080FFu},
        {"keyboard Space (5, 7)", 9, 18, 18, upper, 0x00FF8000u},
        {"keyboard numpad + (2, 21), upper line", 6, 73, 2, full, 0x0000FF00u},
        {"keyboard numpad + (2, 21), lower line", 7, 73, 2, upper, 0x0000FF00u},
        {"keyboard F1 (0, 3)", 3, 13, 2, upper, 0u},
        {"keyboard no key (3, 17)", 7, 60, 1, keylessMark, 0x007F7F7Fu},
        {"keyboard no key (5, 21)", 10, 76, 1, keylessMark, 0x007F0000u},
        {"mouse scroll wheel (2, 3)", 15, 11, 2, upper, 0x000000FFu},
        {"mouse no light (8, 6)", 21, 20, 1, keylessMark, 0x00007F00u},
        {"mousepad 14", 13, 70, 2, upper, 0x00FFFFFFu},
        {"headset 0", 18, 28, 2, upper, 0x00123456u},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenCell> screen = readScreenLine(lines[c.line]);
        // Makes sure that the cell after the key exists, since the gap there is read below.
        ASSERT_GT(screen.size(), c.column + c.width) << c.what;
        for (std::size_t i = 0; i < c.width; ++i) {
            EXPECT_EQ(screen[c.column + i].glyph, c.glyph) << c.what;
            EXPECT_EQ(hexColour(screen[c.column + i].foreground), hexColour(c.colour)) << c.what;
        }
        // Checking both neighbours pins the width: a key drawn one column too wide or shifted
        // would fill a gap.
        EXPECT_EQ(screen[c.column + c.width].glyph, " ") << c.what << ": the gap after it";
        EXPECT_NE(screen[c.column - 1].glyph, c.glyph) << c.what << ": the gap before it";
    }
}

// The view's region and the game's: the bottom lines of a terminal that says its size, else the
// top lines. Every drawing keeps the game's cursor and writes nothing outside the view's lines.
TEST(TerminalView, KeepsToItsOwnLinesAndGivesTheCursorBack) {
    struct Case {
        std::size_t screenLines;
        std::string firstDrawing;  // how the first one starts: making room, then the game's region
        std::size_t firstLine, pastLastLine;
        std::string release;
    };
    const Case cases[] = {
        {40, std::string(22, '\n') + "\x1b[22A\x1b" "7\x1b[1;18r\x1b" "8", 19, 41, "\x1b[r\x1b[40;1H\n"},
        {0, "\x1b[999B" + std::string(50, '\n') + "\x1b[23r\x1b[23;1H", 1, 23, "\x1b" "7\x1b[r\x1b" "8"},
        {29, "\x1b[999B" + std::string(50, '\n') + "\x1b[23r\x1b[23;1H", 1, 23, "\x1b" "7\x1b[r\x1b" "8"},
    };
    for (const Case& c : cases) {
        TerminalView view(c.screenLines);
        EXPECT_EQ(view.release(), "") << c.screenLines << ": nothing drawn, nothing to give back";
        const std::string first = view.redraw(Board{}, keyboardDevice, 0.0);
        const std::string second = view.redraw(Board{}, mouseDevice, 40.0);
        // rfind with position 0 can match at the start alone, so a result of 0 means that the text
        // begins with this.
        EXPECT_EQ(first.rfind(c.firstDrawing + "\x1b" "7\x1b[" + std::to_string(c.firstLine) + ";1H", 0), 0u)
            << c.screenLines;
        const std::string start = "\x1b" "7\x1b[" + std::to_string(c.firstLine) + ";1H";
        EXPECT_EQ(second.rfind(start, 0), 0u) << c.screenLines << ": later drawings go straight to the view";
        EXPECT_NE(second.find("\x1b[" + std::to_string(c.pastLastLine - 1) + ";1H"), std::string::npos) << c.screenLines;
        EXPECT_EQ(second.find("\x1b[" + std::to_string(c.pastLastLine) + ";1H"), std::string::npos)
            << c.screenLines << ": nothing past the view";
        EXPECT_EQ(second.find("\x1b[" + std::to_string(c.firstLine - 1) + ";1H"), std::string::npos)
            << c.screenLines << ": nothing before the view";
        EXPECT_EQ(second.substr(second.size() - 2), "\x1b" "8") << c.screenLines << ": the cursor given back";
        EXPECT_EQ(view.release(), c.release) << c.screenLines;
    }
}

class PreviewTest : public kelvix::testing::StandinSdkTest {};

TEST_F(PreviewTest, SetEffectShowsTheFrameItsIdentifierStandsFor) {
    std::vector<std::uint32_t> cells(15, 0x00ABCDEFu);
    kelvix::EffectId id{};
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
