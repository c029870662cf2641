// The keys the key effects light on the player's keyboard layout, with a table of layouts standing
// in for the OS's (the facts of Windows' own US, French and German layouts), and the keys by scan
// code, which no layout moves.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "kelvix.h"
#include "layout_names.h"
#include "library/library.h"
#include "platform/keyboard_layouts.h"
#include "quiet_library_test.h"

namespace kelvix::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr Colour background = 0x00102030;
constexpr Colour lit = 0x00FFFFFF;

constexpr platform::KeyboardLayout us = 0x04090409;
constexpr platform::KeyboardLayout french = 0x040C040C;
constexpr platform::KeyboardLayout german = 0x04070407;
constexpr platform::KeyboardLayout layouts[] = {us, french, german};

const char* layoutName(platform::KeyboardLayout layout) {
    return layout == us ? "US (0409)" : layout == french ? "French (040C)" : "German (0407)";
}

using ScanCodes = std::map<std::uint32_t, std::uint32_t>;  // virtual-key code to scan code

// The typing keys of each layout as Windows maps them: the letters of rows 2 to 4 from their rows'
// first scan codes, the digits, and the punctuation keys.
ScanCodes typingKeysOf(platform::KeyboardLayout layout) {
    struct Rows {
        const char* second;
        const char* third;
        const char* fourth;
        std::map<std::uint32_t, std::uint32_t> punctuation;
    };
    const Rows rows = layout == us     ? Rows{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM",
                                              {{0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34},
                                               {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B},
                                               {0xDE, 0x28}, {0xE2, 0x56}}}
                      : layout == french ? Rows{"AZERTYUIOP", "QSDFGHJKLM", "WXCVBN",
                                              {{0xBC, 0x32}, {0xBE, 0x33}, {0xBF, 0x34}, {0xDF, 0x35}, {0xBA, 0x1B},
                                               {0xDD, 0x1A}, {0xC0, 0x28}, {0xDE, 0x29}, {0xDC, 0x2B}, {0xDB, 0x0C},
                                               {0xBB, 0x0D}, {0xE2, 0x56}}}
                                       : Rows{"QWERTZUIOP", "ASDFGHJKL", "YXCVBNM",
                                              {{0xDC, 0x29}, {0xDB, 0x0C}, {0xDD, 0x0D}, {0xBA, 0x1A}, {0xBB, 0x1B},
                                               {0xC0, 0x27}, {0xDE, 0x28}, {0xBF, 0x2B}, {0xBC, 0x33}, {0xBE, 0x34},
                                               {0xBD, 0x35}, {0xE2, 0x56}}};
    ScanCodes keys = rows.punctuation;
    const auto row = [&](const char* letters, std::uint32_t first) {
        for (std::uint32_t i = 0; letters[i] != '\0'; ++i) keys[static_cast<unsigned char>(letters[i])] = first + i;
    };
    row(rows.second, 0x10);
    row(rows.third, 0x1E);
    row(rows.fourth, 0x2C);
    for (std::uint32_t digit = 1; digit <= 9; ++digit) keys['0' + digit] = 0x01 + digit;
    keys['0'] = 0x0B;
    return keys;
}

// What every layout also answers for keys whose place no layout changes, as wine does, without
// the extended prefix: taken at their word, Up would be numpad 8 and Right Ctrl the left one.
const ScanCodes fixedKeysWithoutPrefix = {
    {0x26, 0x48}, {0x25, 0x4B}, {0x27, 0x4D}, {0x28, 0x50}, {0x24, 0x47}, {0x23, 0x4F}, {0x21, 0x49},
    {0x22, 0x51}, {0x2D, 0x52}, {0x2E, 0x53}, {0xA3, 0x1D}, {0xA5, 0x38}, {0x6F, 0x35}, {0x90, 0x45},
    {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x70, 0x3B}, {0x20, 0x39},
};

// The table of layouts standing in for the OS's, and how often Kelvix asks it.
struct LayoutTable {
    std::map<platform::KeyboardLayout, ScanCodes> scanCodes;
    platform::KeyboardLayout current = us;
    std::size_t lookUps = 0;   // of the current layout
    std::size_t mappings = 0;  // of a code on a layout
};
LayoutTable table;

platform::KeyboardLayout currentLayout() noexcept {
    ++table.lookUps;
    return table.current;
}

std::uint32_t scanCodeOf(platform::KeyboardLayout layout, std::uint32_t code) noexcept {
    ++table.mappings;
    const ScanCodes& keys = table.scanCodes[layout];
    if (const auto found = keys.find(code); found != keys.end()) return found->second;
    const auto fixed = fixedKeysWithoutPrefix.find(code);
    return fixed == fixedKeysWithoutPrefix.end() ? 0 : fixed->second;
}

const platform::KeyboardLayouts tableOfLayouts = {&currentLayout, &scanCodeOf};

class KeyboardLayoutsTest : public QuietLibraryTest {
protected:
    void SetUp() override {
        QuietLibraryTest::SetUp();
        table = {};
        for (const platform::KeyboardLayout layout : layouts) table.scanCodes[layout] = typingKeysOf(layout);
        library.keyLayout.askLayouts(tableOfLayouts);
    }
    void TearDown() override {
        library.keyLayout.askLayouts(platform::systemKeyboardLayouts);
        QuietLibraryTest::TearDown();
    }

    // The keyboard cells lit white in a frame of ADD's effects over a background at priority 0.
    static CellSet litCells(const std::function<void()>& add) {
        withList(Device::keyboard, [](auto& list) { list.clearAll(); });
        KEYBOARD_ADD_STATIC_EFFECT(0x30, 0x20, 0x10, 0);
        add();
        KEYBOARD_DISPLAY_EFFECT();
        const std::span<const Colour> frame = frameOf(Device::keyboard);
        CellSet cells;
        for (std::size_t i = 0; i < frame.size(); ++i)
            if (frame[i] == lit) cells.set(i);
            else
                EXPECT_EQ(frame[i], background) << "cell " << i << " is neither lit nor as it was";
        return cells;
    }
    // The player switches to LAYOUT, and a frame goes by: the keys follow from the next one.
    static void switchTo(platform::KeyboardLayout layout) {
        table.current = layout;
        KEYBOARD_DISPLAY_EFFECT();
    }
    static CellSet keyLit(double code) {
        return litCells([&] { KEYBOARD_ADD_KEY_EFFECT(code, 0xFF, 0xFF, 0xFF, 1); });
    }
    static CellSet scanCodeLit(double code) {
        return litCells([&] { KEYBOARD_ADD_SCANCODE_EFFECT(code, 0xFF, 0xFF, 0xFF, 1); });
    }
};

CellSet cellAt(std::uint32_t row, std::uint32_t column) {
    CellSet cell;
    cell.set(keyboardCell(row, column));
    return cell;
}

// The key of scan code CODE on the devices' layout, and the places the layout does not draw: the
// ISO board's key beside Left Shift (0x56) and beside Enter (0x2B's other place, when ISO_TOO).
CellSet cellsOfScanCode(std::int32_t code, bool isoToo) {
    const std::string name = scanCodeNameOf(code);
    CellSet cells = name.empty() ? CellSet{} : layoutCellsNamed({name});
    if (code == 0x56) cells |= cellAt(4, 2);
    if (code == 0x2B && isoToo) cells |= cellAt(3, 13);
    return cells;
}

bool typingCode(std::int32_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 0xBA && code <= 0xC0) ||
           (code >= 0xDB && code <= 0xDF) || code == 0xE2;
}

TEST_F(KeyboardLayoutsTest, EachLayoutLightsTheKeyThatTypesTheCode) {
    struct Case {
        platform::KeyboardLayout layout;
        char key;
        std::uint32_t row;
        std::uint32_t column;
    };
    const Case cases[] = {
        {us, 'A', 3, 2},     {us, 'Q', 2, 2},     {us, 'Z', 4, 3},     {us, 'W', 2, 3},    {us, 'Y', 2, 7},
        {us, 'M', 4, 9},     {french, 'A', 2, 2}, {french, 'Q', 3, 2}, {french, 'Z', 2, 3}, {french, 'W', 4, 3},
        {french, 'M', 3, 11}, {german, 'Z', 2, 7}, {german, 'Y', 4, 3}, {german, 'M', 4, 9}, {german, 'A', 3, 2},
    };
    for (const Case& c : cases) {
        switchTo(c.layout);
        EXPECT_EQ(keyLit(c.key), cellAt(c.row, c.column)) << "VK_" << c.key << " on " << layoutName(c.layout);
    }
    switchTo(french);
    EXPECT_EQ(keyLit(0xBC), cellAt(4, 9)) << "VK_OEM_COMMA on French, the key of scan code 0x32";
}

// Every code through 0x1FF on each layout: a typing code lights the key its scan code names there,
// the other keys their cells whatever the layout answers for them, and on US exactly what the
// devices' layout names for the code.
TEST_F(KeyboardLayoutsTest, EveryCodeLightsItsLayoutsKeyAndTheUnmovedKeysStayWhereTheyAre) {
    for (const platform::KeyboardLayout layout : layouts) {
        switchTo(layout);
        const ScanCodes& keys = table.scanCodes[layout];
        for (std::int32_t code = 0; code < 0x200; ++code) {
            CellSet expected = layoutCellsNamed(layoutNamesOf(code));
            if (typingCode(code)) {
                const auto found = keys.find(static_cast<std::uint32_t>(code));
                const CellSet byScanCode = found == keys.end()
                                               ? CellSet{}
                                               : cellsOfScanCode(static_cast<std::int32_t>(found->second), false);
                if (layout == us && code != 0xE2) {  // the US board the layout draws has no ISO key
                    EXPECT_EQ(byScanCode, expected) << "the US layout's scan code of 0x" << std::hex << code;
                }
                expected = byScanCode;
            }
            const CellSet actual = keyLit(code);
            EXPECT_EQ(actual, expected) << "code 0x" << std::hex << code << std::dec << " on " << layoutName(layout)
                                        << ": expected " << cellsText(expected) << ", actual " << cellsText(actual);
        }
    }
}

// Once the game has lit a key, the layout is looked up once a frame, at its display, for the frame
// after it, whatever the key effects: a switch mid-frame lights from the next frame on.
TEST_F(KeyboardLayoutsTest, ALayoutChangeLightsFromTheNextFrame) {
    const CellSet usA = cellAt(3, 2), frenchA = cellAt(2, 2);
    keyLit('A');
    std::size_t lookUps = table.lookUps;
    const CellSet switched = litCells([&] {
        KEYBOARD_ADD_KEY_EFFECT('A', 0xFF, 0xFF, 0xFF, 1);
        table.current = french;
        KEYBOARD_ADD_KEY_EFFECT('A', 0xFF, 0xFF, 0xFF, 1);
        KEYBOARD_ADD_KEY_EFFECT('S', 0xFF, 0xFF, 0xFF, 1);
        EXPECT_EQ(table.lookUps, lookUps) << "a key effect looked the layout up";
    });
    EXPECT_EQ(switched, usA | cellAt(3, 3)) << "the frame the player switched in";
    EXPECT_EQ(table.lookUps - lookUps, 1u) << "three key effects and a display, one look-up";
    EXPECT_EQ(keyLit('A'), frenchA) << "the next frame";
    table.current = us;
    EXPECT_EQ(keyLit('A'), frenchA) << "the frame the player switched back in";
    EXPECT_EQ(keyLit('A'), usA) << "and the next";
}

// Before the first display the first key effect looks the layout up.
TEST_F(KeyboardLayoutsTest, TheFirstKeyEffectBeforeAnyDisplayLooksTheLayoutUp) {
    reload(true);  // a fresh library, as a game loads it
    library.keyLayout.askLayouts(tableOfLayouts);
    table.current = german;
    KEYBOARD_ADD_STATIC_EFFECT(0x30, 0x20, 0x10, 0);
    KEYBOARD_ADD_KEY_EFFECT('Z', 0xFF, 0xFF, 0xFF, 1);
    EXPECT_EQ(table.lookUps, 1u);
    KEYBOARD_DISPLAY_EFFECT();
    EXPECT_EQ(frameOf(Device::keyboard)[keyboardCell(2, 7)], lit) << "VK_Z on German";
}

// Each layout's table is made once, the first time the player types on it; switching between
// layouts met before asks nothing more of the OS than which layout it is.
TEST_F(KeyboardLayoutsTest, EachLayoutsTableIsMadeOnce) {
    for (const platform::KeyboardLayout layout : layouts) {
        switchTo(layout);
        keyLit('Z');
    }
    const std::size_t mappings = table.mappings;
    EXPECT_GT(mappings, 0u);
    const struct {
        platform::KeyboardLayout layout;
        std::uint32_t row;
        std::uint32_t column;
    } again[] = {{us, 4, 3}, {german, 2, 7}, {french, 2, 3}, {us, 4, 3}, {french, 2, 3}};
    for (const auto& frame : again) {
        switchTo(frame.layout);
        EXPECT_EQ(keyLit('Z'), cellAt(frame.row, frame.column)) << "VK_Z on " << layoutName(frame.layout);
    }
    EXPECT_EQ(table.mappings, mappings) << "layouts met before were mapped again";
}

// Scan codes in the window-message form, as the guide gives them: a place, on any layout.
TEST_F(KeyboardLayoutsTest, ScanCodesLightTheirKeysOnEveryLayout) {
    struct Case {
        double scanCode;
        CellSet expected;
        const char* what;
    };
    const Case cases[] = {
        {0x11, cellAt(2, 3), "W"},
        {0xE048, cellAt(4, 16), "Up"},
        {0x48, cellAt(2, 19), "numpad 8, Up without the prefix"},
        {0xE01D, cellAt(5, 14), "Right Ctrl"},
        {0xE01C, cellAt(4, 21), "numpad Enter"},
        {0xE045, cellAt(1, 18), "Num Lock"},
        {0x45, cellAt(0, 17), "Pause"},
        {0x2B, cellAt(2, 14) | cellAt(3, 13), "the backslash of ANSI, the key beside Enter of ISO"},
        {0x56, cellAt(4, 2), "the ISO key beside Left Shift"},
        {0x11 + 0.99, cellAt(2, 3), "truncated toward zero"},
        {0xE048 + 0.5, cellAt(4, 16), "truncated toward zero"},
        {-0.5, {}, "0, no key"},
        {-1, {}, "negative"},
        {0xE05C, {}, "Right Windows"},
        {0x10000, {}, "0x10000"},
        {0x10000 + 0x11, {}, "0x10000 above W"},
        {0xE100 + 0x48, {}, "past the extended codes"},
        {4294967296.0 + 0x11, {}, "2^32 above W"},
        {nan, {}, "NaN"},
        {inf, {}, "infinity"},
        {-inf, {}, "minus infinity"},
    };
    for (const platform::KeyboardLayout layout : layouts) {
        switchTo(layout);
        for (const Case& c : cases)
            EXPECT_EQ(scanCodeLit(c.scanCode), c.expected) << c.what << " on " << layoutName(layout);
    }
}

// Every scan code from 0 to 0x1FF and 0xE000 to 0xE1FF against the devices' layout: the table and
// the keys the views draw agree, and nothing lights that the layout has no key for.
TEST_F(KeyboardLayoutsTest, EveryScanCodeLightsExactlyTheKeyTheLayoutNamesForIt) {
    std::vector<std::int32_t> codes;
    for (std::int32_t code = 0; code < 0x200; ++code) codes.push_back(code);
    for (std::int32_t code = 0xE000; code < 0xE200; ++code) codes.push_back(code);
    for (const std::int32_t code : codes) {
        const CellSet expected = cellsOfScanCode(code, true);
        ASSERT_EQ(expected.none(), scanCodeNameOf(code).empty() && code != 0x56)
            << "the layout has no key named " << scanCodeNameOf(code);
        const CellSet actual = scanCodeLit(code);
        EXPECT_EQ(actual, expected) << "scan code 0x" << std::hex << code << std::dec << ": expected "
                                    << cellsText(expected) << ", actual " << cellsText(actual);
    }
}

}  // namespace
}  // namespace kelvix::testing
