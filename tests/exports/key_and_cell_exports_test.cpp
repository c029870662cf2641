#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "device_layout.h"
#include "kelvix.h"
#include "painted_frame.h"
#include "quiet_library_test.h"
#include "sdk/recorder.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr Colour background = 0x00102030;
constexpr Colour painted = 0x00563412;  // red 0x12, green 0x34, blue 0x56

class KeyAndCellExportsTest : public QuietLibraryTest {
protected:
    // DEVICE's frame after a display of a background at priority 0 and whatever ADD put above it.
    std::vector<Colour> frameWith(Device device, const std::function<void()>& add) {
        withList(device, [](auto& list) { list.clearAll(); });
        findExportUnderTest(staticExportOf(device))->call({0x30, 0x20, 0x10, 0});
        add();
        display(device);
        const std::span<const Colour> frame = frameOf(device);
        return {frame.begin(), frame.end()};
    }

    static const char* staticExportOf(Device device) {
        switch (device) {
            case Device::keyboard: return "KEYBOARD_ADD_STATIC_EFFECT";
            case Device::mouse: return "MOUSE_ADD_STATIC_EFFECT";
            case Device::mousepad: return "MOUSEPAD_ADD_STATIC_EFFECT";
            case Device::headset: break;
        }
        return "HEADSET_ADD_STATIC_EFFECT";
    }

    static void display(Device device) {
        for (const ExportUnderTest& candidate : exportsUnderTest())
            if (candidate.kind == ExportKind::display && candidate.device == device) candidate.call({});
    }
};

// The background with CELL (if any) painted.
std::vector<Colour> expectedFrame(Device device, std::optional<std::size_t> cell, Colour colour = painted) {
    std::vector<Colour> frame(descriptionOf(device).cells(), background);
    if (cell) frame[*cell] = colour;
    return frame;
}

// What a game's number for a row, column or cell becomes, for a dimension of SIZE: its index, or
// nothing off the grid. Truncated toward zero; NaN, infinities and anything beyond 32 bits are off.
struct Edge {
    double argument;
    std::optional<std::int64_t> index;  // -1 stands for the last, size - 1
};
const Edge edges[] = {
    {0, 0},
    {-0.0, 0},
    {0.99, 0},
    {-0.99, 0},
    {-1, std::nullopt},
    {-2147483648.0, std::nullopt},
    {nan, std::nullopt},
    {inf, std::nullopt},
    {-inf, std::nullopt},
    {1e300, std::nullopt},
    {-1e300, std::nullopt},
    {4294967296.0, std::nullopt},  // 2^32 wraps to 0 when a conversion wraps; this one does not
};

struct CellExport {
    const char* name;
    Device device;
    std::uint32_t rows;  // 1: the export takes a cell alone
    std::uint32_t columns;
};
const CellExport cellExports[] = {
    {"KEYBOARD_ADD_CELL_EFFECT", Device::keyboard, 6, 22},
    {"MOUSE_ADD_CELL_EFFECT", Device::mouse, 9, 7},
    {"MOUSEPAD_ADD_CELL_EFFECT", Device::mousepad, 1, 15},
    {"HEADSET_ADD_CELL_EFFECT", Device::headset, 1, 5},
};

// The arguments of a cell export: (row, column) or a cell alone, the painted colour, priority 1.
ExportArguments cellArguments(const CellExport& cell, double row, double column) {
    if (cell.rows == 1) return {column, 0x12, 0x34, 0x56, 1, 0};
    return {row, column, 0x12, 0x34, 0x56, 1};
}

TEST_F(KeyAndCellExportsTest, CellExportsPaintTheirCellAtEveryEdgeAndNothingOffTheGrid) {
    for (const CellExport& cell : cellExports) {
        const ExportUnderTest& target = *findExportUnderTest(cell.name);
        // Each integer argument in turn through every edge, the other at a valid cell.
        for (const bool varyRow : {true, false}) {
            if (varyRow && cell.rows == 1) continue;
            const std::uint32_t size = varyRow ? cell.rows : cell.columns;
            std::vector<Edge> cases(std::begin(edges), std::end(edges));
            cases.push_back({static_cast<double>(size - 1), size - 1});
            cases.push_back({static_cast<double>(size) - 0.01, size - 1});
            cases.push_back({static_cast<double>(size), std::nullopt});
            cases.push_back({static_cast<double>(size) + 256, std::nullopt});
            for (const Edge& edge : cases) {
                const std::int64_t fixed = 1 % (varyRow ? cell.columns : cell.rows);
                const double row = varyRow ? edge.argument : static_cast<double>(fixed);
                const double column = varyRow ? static_cast<double>(fixed) : edge.argument;
                std::optional<std::size_t> index;
                if (edge.index) {
                    const std::int64_t r = varyRow ? *edge.index : fixed;
                    const std::int64_t c = varyRow ? fixed : *edge.index;
                    index = static_cast<std::size_t>(r * cell.columns + c);
                }
                const std::vector<Colour> frame =
                    frameWith(cell.device, [&] { target.call(cellArguments(cell, row, column)); });
                EXPECT_TRUE(cellsMatch(frame.data(), expectedFrame(cell.device, index), cell.columns))
                    << cell.name << " with " << (varyRow ? "row " : (cell.rows == 1 ? "cell " : "column "))
                    << edge.argument;
            }
        }
    }
}

// Colours are packed as the static effects pack them; the priority orders the cell among the rest.
TEST_F(KeyAndCellExportsTest, CellColourAndPriorityAsForEveryEffect) {
    struct Case {
        const char* what;
        ExportArguments arguments;  // KEYBOARD_ADD_CELL_EFFECT at (1, 2)
        Colour expected;            // at (1, 2)
    };
    const Case cases[] = {
        {"channels keep their low 8 bits", {1, 2, 300, -1, 256.7, 1}, 0x0000FF2C},
        {"NaN and infinite channels are 0", {1, 2, nan, inf, -inf, 1}, 0x00000000},
        {"an equal priority paints over the background added before it", {1, 2, 0x12, 0x34, 0x56, -0.0}, painted},
        {"a lower priority is hidden", {1, 2, 0x12, 0x34, 0x56, -1}, background},
        {"a NaN priority is the lowest", {1, 2, 0x12, 0x34, 0x56, nan}, background},
        {"1e300 is out of range: the lowest too", {1, 2, 0x12, 0x34, 0x56, 1e300}, background},
    };
    for (const Case& c : cases) {
        const std::vector<Colour> frame = frameWith(Device::keyboard, [&] {
            KEYBOARD_ADD_CELL_EFFECT(c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3], c.arguments[4],
                                     c.arguments[5]);
        });
        EXPECT_TRUE(cellsMatch(frame.data(), expectedFrame(Device::keyboard, keyboardCell(1, 2), c.expected), 22))
            << c.what;
    }
}

// The keys each virtual-key code lights, by the names the devices' layout gives them, not by
// cell: the table in the keyboard folder and the layout the views draw must agree.
std::vector<std::string> layoutNamesOf(std::int32_t code) {
    if (code >= 'A' && code <= 'Z') return {std::string(1, static_cast<char>(code))};
    if (code >= '0' && code <= '9') return {std::string(1, static_cast<char>(code))};
    if (code >= 0x60 && code <= 0x69) return {"numpad " + std::to_string(code - 0x60)};
    if (code >= 0x70 && code <= 0x7B) return {"F" + std::to_string(code - 0x70 + 1)};
    struct Named {
        std::int32_t code;
        std::vector<std::string> names;
    };
    static const std::vector<Named> named = {
        {0x08, {"Backspace"}},
        {0x09, {"Tab"}},
        {0x0D, {"Enter"}},
        {0x10, {"Left Shift", "Right Shift"}},
        {0x11, {"Left Ctrl", "Right Ctrl"}},
        {0x12, {"Left Alt", "Right Alt"}},
        {0x13, {"Pause"}},
        {0x14, {"Caps Lock"}},
        {0x1B, {"Esc"}},
        {0x20, {"Space"}},
        {0x21, {"Page Up"}},
        {0x22, {"Page Down"}},
        {0x23, {"End"}},
        {0x24, {"Home"}},
        {0x25, {"Left"}},
        {0x26, {"Up"}},
        {0x27, {"Right"}},
        {0x28, {"Down"}},
        {0x2C, {"Print Screen"}},
        {0x2D, {"Insert"}},
        {0x2E, {"Delete"}},
        {0x5B, {"Left Windows"}},
        {0x5D, {"Menu"}},
        {0x6A, {"numpad *"}},
        {0x6B, {"numpad +"}},
        {0x6D, {"numpad -"}},
        {0x6E, {"numpad ."}},
        {0x6F, {"numpad /"}},
        {0x90, {"Num Lock"}},
        {0x91, {"Scroll Lock"}},
        {0xA0, {"Left Shift"}},
        {0xA1, {"Right Shift"}},
        {0xA2, {"Left Ctrl"}},
        {0xA3, {"Right Ctrl"}},
        {0xA4, {"Left Alt"}},
        {0xA5, {"Right Alt"}},
        {0xBA, {";"}},
        {0xBB, {"="}},
        {0xBC, {","}},
        {0xBD, {"-"}},
        {0xBE, {"."}},
        {0xBF, {"/"}},
        {0xC0, {"`~"}},
        {0xDB, {"["}},
        {0xDC, {"\\"}},
        {0xDD, {"]"}},
        {0xDE, {"'"}},
    };
    for (const Named& n : named)
        if (n.code == code) return n.names;
    return {};
}

std::size_t frameIndexOf(const layout::CellPlace& place) { return place.row * keyboardDevice.columns + place.column; }

// The keyboard cells of the layout's keys named NAMES.
CellSet layoutCellsNamed(const std::vector<std::string>& names) {
    CellSet cells;
    for (const layout::CellPlace& place : layout::deviceLayout(standin::keyboardDevice).cells)
        for (const std::string& name : names)
            if (place.kind == layout::CellKind::key && name == place.name) cells.set(frameIndexOf(place));
    return cells;
}

// Where the codes light, for a failure message: "(2, 3) (4, 1)".
std::string cellsText(const CellSet& cells) {
    std::string text;
    for (std::size_t i = 0; i < keyboardDevice.cells(); ++i)
        if (cells.test(i)) text += "(" + std::to_string(i / 22) + ", " + std::to_string(i % 22) + ") ";
    return text.empty() ? "nothing" : text;
}

TEST_F(KeyAndCellExportsTest, EveryVirtualKeyCodeLightsExactlyTheKeysTheLayoutNamesForIt) {
    constexpr Colour lit = 0x00FFFFFF;
    std::vector<double> codes;
    for (int code = 0; code < 0x200; ++code) codes.push_back(code);
    // Codes are not wrapped: 65536 or 256 above W is not W.
    for (const double code : {-1.0, 65536.0, 65536.0 + 0x57, 0x10000 * 65536.0 + 0x57, 0x57 + 0.5, 0x57 - 0.5, -0.0,
                              nan, inf, -inf, 1e300, -2147483648.0 + 0x57})
        codes.push_back(code);
    for (const double code : codes) {
        const std::int32_t truncated = truncatedArgument(code);
        std::vector<std::string> names = layoutNamesOf(truncated);
        CellSet expected = layoutCellsNamed(names);
        // The US board the layout draws has no key beside Left Shift; ISO boards light that cell.
        if (truncated == 0xE2) expected.set(keyboardCell(4, 2));
        ASSERT_EQ(expected.count() == 0, names.empty() && truncated != 0xE2)
            << "the layout has no key named " << (names.empty() ? "" : names.front());
        const std::vector<Colour> frame =
            frameWith(Device::keyboard, [&] { KEYBOARD_ADD_KEY_EFFECT(code, 0xFF, 0xFF, 0xFF, 1); });
        CellSet actual;
        for (std::size_t i = 0; i < frame.size(); ++i)
            if (frame[i] == lit) actual.set(i);
            else
                EXPECT_EQ(frame[i], background) << "code " << code << ": cell " << i << " is neither lit nor as it was";
        EXPECT_EQ(actual, expected) << "code " << code << " (0x" << std::hex << truncated << std::dec << "): expected "
                                    << cellsText(expected) << ", actual " << cellsText(actual);
    }
}

// Every key the layout draws has a code but those the devices' documents say have none, which a
// game reaches by cell.
TEST_F(KeyAndCellExportsTest, OnlyTheKeysWithNoCodeOfTheirOwnAreLeftToCells) {
    CellSet byCode;
    for (std::int32_t code = 0; code < 0x100; ++code) byCode |= layoutCellsNamed(layoutNamesOf(code));
    std::vector<std::string> withoutCode;
    for (const layout::CellPlace& place : layout::deviceLayout(standin::keyboardDevice).cells)
        if (place.kind == layout::CellKind::key && !byCode.test(frameIndexOf(place)))
            withoutCode.emplace_back(place.name);
    EXPECT_EQ(withoutCode, (std::vector<std::string>{"macro key M1", "macro key M2", "macro key M3", "macro key M4",
                                                     "numpad Enter", "macro key M5", "Fn"}));
}

// A key effect takes its place among bars and statics by priority, like any effect: F1 is the
// health bar's first cell.
TEST_F(KeyAndCellExportsTest, KeyEffectsOrderAmongBarsAndStaticsByPriority) {
    constexpr Colour full = 0x0000FF00;  // the health bar's colour when full
    constexpr Colour key = 0x00FF0000;
    struct Case {
        const char* what;
        std::function<void()> add;
        Colour atF1;
        Colour atF2;
    };
    const auto bar = [](double priority) { KEYBOARD_ADD_HEALTHBAR_EFFECT(100, 100, priority); };
    const auto f1 = [](double priority) { KEYBOARD_ADD_KEY_EFFECT(0x70, 0, 0, 255, priority); };
    const Case cases[] = {
        {"key above the bar",
         [&] {
             bar(1);
             f1(2);
         },
         key, full},
        {"key above the bar, added first",
         [&] {
             f1(2);
             bar(1);
         },
         key, full},
        {"key below the bar",
         [&] {
             f1(1);
             bar(2);
         },
         full, full},
        {"equal priorities: the key added last",
         [&] {
             bar(1);
             f1(1);
         },
         key, full},
        {"equal priorities: the bar added last",
         [&] {
             f1(1);
             bar(1);
         },
         full, full},
        {"a static above the key",
         [&] {
             f1(1);
             KEYBOARD_ADD_STATIC_EFFECT(0x30, 0x20, 0x10, 2);
         },
         background, background},
        {"the key over the background", [&] { f1(1); }, key, background},
    };
    for (const Case& c : cases) {
        const std::vector<Colour> frame = frameWith(Device::keyboard, c.add);
        EXPECT_EQ(hexColour(frame[keyboardCell(0, 3)]), hexColour(c.atF1)) << c.what << ": cell (0, 3)";
        EXPECT_EQ(hexColour(frame[keyboardCell(0, 4)]), hexColour(c.atF2)) << c.what << ": cell (0, 4)";
    }
}

// A game checks what it loaded before anything else: the version needs no SDK, no RAZER_INIT,
// and writes no line.
TEST_F(KeyAndCellExportsTest, VersionAnswersWithoutTheSdkAndWritesNothing) {
    for (const bool sdkPresent : {true, false}) {
        const char* what = sdkPresent ? "before RAZER_INIT" : "without the SDK";
        FakeLibrary::present = sdkPresent;
        FakeLibrary::procedures = standinProcedures();
        {
            const ConsoleCapture loadLines;
            reloadLibrary();
        }
        standin::reset();
        ConsoleCapture console;
        EXPECT_EQ(KELVIX_VERSION(), 400.0) << what;
        EXPECT_EQ(KELVIX_VERSION(), static_cast<double>(KELVIX_VERSION_NUMBER)) << what;
        EXPECT_EQ(console.newLines(), std::vector<std::string>{}) << what;
        EXPECT_TRUE(standin::calls().empty()) << what;
        EXPECT_FALSE(library.session.initialised()) << what;
    }
}

}  // namespace
}  // namespace kelvix::testing
