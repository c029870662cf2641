/*
 * Checks how scene text becomes a flat list of steps. parseScene yields either an error that
 * begins with the file name and line, or calls and pauses with repeats already unrolled and
 * arguments worked out; the tests render each step as one line of text to compare it. The error
 * tables fix the exact wording, including suggested names and the bounds on nesting and on the
 * number of steps. Argument evaluation and the name matching behind the suggestions are also
 * tested directly, without a scene around them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "argument_expression.h"
#include "interface/scan_codes.h"
#include "interface/virtual_keys.h"
#include "nearest_name.h"
#include "scene.h"

namespace play {
namespace {

// A step as one line: "NAME(1, 2)" for a call, "pause 30" for a pause.
std::string describe(const SceneStep& step) {
    // Pauses are dealt with first, since the rest reads the signature and arguments that belong to
    // a call. Numbers go through formatNumber, so expected strings hold its spelling: 3e2 shows as
    // 300, and negative zero as -0.
    if (step.isPause()) return "pause " + formatNumber(step.pauseMilliseconds);
    std::string text = std::string(step.signature->name) + "(";
    for (std::size_t i = 0; i < step.arguments.size(); ++i)
        text += (i == 0 ? "" : ", ") + formatNumber(step.arguments[i]);
    return text + ")";
}

std::vector<std::string> stepsOf(const std::string& text) {
    const Scene scene = parseScene(text, "s.scene");
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a vector. A scene with an error therefore goes on to
    // give an empty list, and the caller's comparison fails as well.
    EXPECT_EQ(scene.error, "") << text;
    std::vector<std::string> steps;
    for (const SceneStep& step : scene.steps) steps.push_back(describe(step));
    return steps;
}

TEST(SceneErrors, NameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"RAZER_INIT\n\n  KEYBOARD_ADD_HEALTH_EFFECT 1 2 3\n",
         "s.scene:3: unknown export KEYBOARD_ADD_HEALTH_EFFECT; did you mean KEYBOARD_ADD_HEALTHBAR_EFFECT?"},
        {"razer_init\n", "s.scene:1: unknown export razer_init; did you mean RAZER_INIT?"},
        {"Pause 10\n", "s.scene:1: unknown export Pause; did you mean pause?"},
        {"MOUSEPAD_ADD_STATIC_EFFECT 1 2 3\n",
         "s.scene:1: MOUSEPAD_ADD_STATIC_EFFECT takes 4 arguments (red, green, blue, priority), not 3"},
        {"KEYBOARD_ADD_DEATH_ANIMATION_EFFECT 1 2 3 # too many\n",
         "s.scene:1: KEYBOARD_ADD_DEATH_ANIMATION_EFFECT takes 2 arguments (step, priority), not 3"},
        {"RAZER_FREE 0\n", "s.scene:1: RAZER_FREE takes no arguments, not 1"},
        {"# fine\nHEADSET_ADD_STATIC_EFFECT 1 2,5 3 0\n", "s.scene:2: '2,5' is not a number"},
        {"HEADSET_ADD_STATIC_EFFECT 1 2 3 0x\n", "s.scene:1: '0x' is not a number"},
        {"HEADSET_ADD_STATIC_EFFECT 1 2 3 5+\n", "s.scene:1: '5+' is not a number"},
        {"HEADSET_ADD_STATIC_EFFECT 1 2 3 (1\n", "s.scene:1: '(1' is not a number"},
        {"HEADSET_ADD_STATIC_EFFECT 1 2 3 i\n", "s.scene:1: 'i' is not a number (there is no counter i here)"},
        {"repeat i 0 1\nend\nMOUSE_ADD_HEALTHBAR_EFFECT i 1 0\n",
         "s.scene:3: 'i' is not a number (there is no counter i here)"},
        {"pause\n", "s.scene:1: pause takes 1 argument (milliseconds), not 0"},
        {"pause -5\n", "s.scene:1: pause takes milliseconds from 0 up, not -5"},
        {"repeat i 0 2\npause 1-i\nend\n", "s.scene:2: pause takes milliseconds from 0 up, not -1"},
        {"pause nan\n", "s.scene:1: pause takes milliseconds from 0 up, not nan"},
        {"repeat i 0\nend\n", "s.scene:1: repeat takes a counter and 2 or 3 numbers (counter, first, last, step), not 2 arguments"},
        {"repeat 9 0 1\nend\n", "s.scene:1: '9' cannot name a counter: letters, digits and _, a letter first"},
        {"repeat nan 0 1\nend\n", "s.scene:1: 'nan' cannot name a counter: letters, digits and _, a letter first"},
        {"repeat i 0 1\nrepeat i 0 1\nend\nend\n", "s.scene:2: counter i is already counting here"},
        {"RAZER_INIT\nrepeat i 0 1\nRAZER_INIT\n", "s.scene:2: repeat i has no end"},
        {"repeat i 0 1\nrepeat j 0 1\nend\n", "s.scene:1: repeat i has no end"},
        {"RAZER_INIT\nend\n", "s.scene:2: end without repeat"},
        {"repeat i 0 1\nend now\n", "s.scene:2: end takes no arguments, not 1"},
        {"repeat i 0 5 -1\nend\n", "s.scene:1: repeat i never gets from 0 to 5 by -1"},
        {"repeat i 0 5 0\nend\n", "s.scene:1: repeat i needs finite bounds and a step other than 0"},
        {"repeat i 0 inf\nend\n", "s.scene:1: repeat i needs finite bounds and a step other than 0"},
        {"repeat i 1 1e7\nend\n", "s.scene:1: repeat i runs 10000000 times, more than 1000000"},
        {"repeat i 1 1000\nrepeat j 1 1001\nRAZER_INIT\nend\nend\n",
         "s.scene:3: the scene unrolls to more than 1000000 steps"},
        {"KEYBOARD_ADD_KEY_EFFECT Spce 0 0 255 1\n", "s.scene:1: unknown key 'Spce'; did you mean SPACE?"},
        {"KEYBOARD_ADD_KEY_EFFECT w 0 0 255 1\n", "s.scene:1: unknown key 'w'; did you mean W?"},
        {"repeat i 0 1\nKEYBOARD_ADD_KEY_EFFECT NUMPAD10 0 0 255 1\nend\n",
         "s.scene:2: unknown key 'NUMPAD10'; did you mean NUMPAD0?"},
        {"KEYBOARD_ADD_KEY_EFFECT 87+ 0 0 255 1\n", "s.scene:1: '87+' is not a number"},
        {"KEYBOARD_ADD_CELL_EFFECT W 0 0 0 255 1\n", "s.scene:1: 'W' is not a number (there is no counter W here)"},
        // The first mistake by line wins, whichever pass finds it.
        {"RAZER_INIT 1\nNO_SUCH_EXPORT\n", "s.scene:1: RAZER_INIT takes no arguments, not 1"},
    };
    for (const Case& c : cases) {
        const Scene scene = parseScene(c.text, "s.scene");
        EXPECT_EQ(scene.error, c.error) << c.text;
        // A scene is all or nothing: even where good lines come before the mistake, as with
        // RAZER_INIT ahead of a stray end, no steps may be handed out.
        EXPECT_TRUE(scene.steps.empty()) << c.text;
    }
}

// Repeat blocks COUNT deep, each with a counter of its own and run once, around one pause.
std::string nestedRepeats(std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += "repeat r" + std::to_string(k) + " 0 0\n";
    text += "pause 1\n";
    for (std::size_t k = 0; k < count; ++k) text += "end\n";
    return text;
}

// "pause" with COUNT brackets (or signs) around 1.
std::string nestedBrackets(std::size_t count) {
    return "pause " + std::string(count, '(') + "1" + std::string(count, ')') + "\n";
}
// Plus signs leave the value at 1, so a text within the bound still reads as a valid pause; minus
// signs in odd number would make it a negative pause and fail for another reason.
std::string nestedSigns(std::size_t count) { return "pause " + std::string(count, '+') + "1\n"; }

TEST(SceneErrors, BoundTheNestingThatTheReaderRecursesInto) {
    // Far beyond the bound, as a stray generator might write it: an error line, not a stack overflow.
    constexpr std::size_t huge = 200'000;
    const std::string tooDeep = "signs and brackets nest more than 100 deep)";
    struct Case {
        std::string text;
        std::string error;  // empty: the scene reads, and pauses once for 1 ms
    };
    // Each kind of nesting is tried at its bound, where it must still read, and far beyond it;
    // brackets and repeats also at one past it. The mixed case puts seven levels, four brackets
    // and three signs, in front of a full 100 brackets. It also leaves 100 brackets unclosed, yet
    // the error names the depth, because the bound is met before the reader gets to the 1. Long
    // arguments are quoted only by their beginning, followed by dots.
    const Case cases[] = {
        {nestedBrackets(maximumArgumentNesting), ""},
        {nestedBrackets(maximumArgumentNesting + 1), "s.scene:1: '((((((((((((((((((((((((((((((((...' is not a number (" + tooDeep},
        {nestedBrackets(huge), "s.scene:1: '((((((((((((((((((((((((((((((((...' is not a number (" + tooDeep},
        {nestedSigns(maximumArgumentNesting), ""},
        {nestedSigns(huge), "s.scene:1: '++++++++++++++++++++++++++++++++...' is not a number (" + tooDeep},
        {"pause (-(+(-(" + std::string(maximumArgumentNesting, '(') + "1))))\n",
         "s.scene:1: '(-(+(-((((((((((((((((((((((((((...' is not a number (" + tooDeep},
        {nestedRepeats(maximumRepeatNesting), ""},
        {nestedRepeats(maximumRepeatNesting + 1), "s.scene:101: repeat blocks nest more than 100 deep"},
        {nestedRepeats(huge), "s.scene:101: repeat blocks nest more than 100 deep"},
    };
    for (const Case& c : cases) {
        const Scene scene = parseScene(c.text, "s.scene");
        // The failure message is cut to 60 characters, as the largest texts run to hundreds of
        // thousands.
        EXPECT_EQ(scene.error, c.error) << c.text.substr(0, 60);
        EXPECT_EQ(scene.steps.size(), c.error.empty() ? 1U : 0U) << c.text.substr(0, 60);
    }
}

TEST(SceneSteps, KeepCallsAndPausesInOrder) {
    // Carriage returns, a leading tab and trailing comments must all drop out without leaving a
    // trace in the steps. An effect call accepts negative numbers and nan as they are, whereas a
    // pause refuses both.
    EXPECT_EQ(stepsOf("# comment\r\nRAZER_INIT\r\n\tpause 12.5 # wait\r\nKEYBOARD_ADD_STATIC_EFFECT 1 -2 3e2 nan\r\n"),
              (std::vector<std::string>{"RAZER_INIT()", "pause 12.5", "KEYBOARD_ADD_STATIC_EFFECT(1, -2, 300, nan)"}));
}

TEST(SceneSteps, UnrollRepeatsWithTheirCounters) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    // With no step given, the direction follows the bounds, so 3 to 1 counts down. From 10 by -4
    // the counter takes 10, 6 and 2 and stops before -2. In steps of 0.1 the fourth value is
    // 0.30000000000000004, slightly past the bound of 0.3, and it must still be included. An inner
    // bound may use the outer counter: i = 1 gives two runs of j and i = 2 gives three, five steps
    // in all. Division by zero is no error and yields an infinity.
    const Case cases[] = {
        {"repeat i 0 2\nMOUSE_ADD_HEALTHBAR_EFFECT 60-i 60 0\nend\n",
         {"MOUSE_ADD_HEALTHBAR_EFFECT(60, 60, 0)", "MOUSE_ADD_HEALTHBAR_EFFECT(59, 60, 0)",
          "MOUSE_ADD_HEALTHBAR_EFFECT(58, 60, 0)"}},
        {"repeat s 3 1\nKEYBOARD_ADD_DEATH_ANIMATION_EFFECT s 0\nend\n",
         {"KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(3, 0)", "KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(2, 0)",
          "KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(1, 0)"}},
        {"repeat v 10 0 -4\npause v*2\nend\n", {"pause 20", "pause 12", "pause 4"}},
        {"repeat x 0 0.3 0.1\npause x\nend\n", {"pause 0", "pause 0.1", "pause 0.2", "pause 0.30000000000000004"}},
        {"repeat i 1 2\nrepeat j 0 i\nKEYBOARD_ADD_ARROW_UP_EFFECT (i+1)*j -j/2 i\nend\nend\n",
         {"KEYBOARD_ADD_ARROW_UP_EFFECT(0, -0, 1)", "KEYBOARD_ADD_ARROW_UP_EFFECT(2, -0.5, 1)",
          "KEYBOARD_ADD_ARROW_UP_EFFECT(0, -0, 2)", "KEYBOARD_ADD_ARROW_UP_EFFECT(3, -0.5, 2)",
          "KEYBOARD_ADD_ARROW_UP_EFFECT(6, -1, 2)"}},
        {"repeat i 1 1\nHEADSET_ADD_STATIC_EFFECT i/0 -i/0 nan*i 0\nend\n", {"HEADSET_ADD_STATIC_EFFECT(inf, -inf, nan, 0)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(stepsOf(c.text), c.steps) << c.text;
}

// A key is named as the keyboard's table names it, or given by number, or by a counter.
TEST(SceneSteps, NameKeysByTheirVirtualKeyCodes) {
    // W and 0x57 both give 87. A bare 1 is the number 1, so the digit key needs its name DIGIT1,
    // code 49. NUMPAD+ must be looked up as a name before it is read as an unfinished sum, and the
    // counter called key passes on its values 65 and 66.
    EXPECT_EQ(stepsOf("KEYBOARD_ADD_KEY_EFFECT W 255 0 0 5\nKEYBOARD_ADD_KEY_EFFECT 0x57 0 0 0 0\n"
                      "KEYBOARD_ADD_KEY_EFFECT NUMPAD+ 0 0 0 0\nKEYBOARD_ADD_KEY_EFFECT ; 0 0 0 0\n"
                      "KEYBOARD_ADD_KEY_EFFECT DIGIT1 0 0 0 0\nKEYBOARD_ADD_KEY_EFFECT 1 0 0 0 0\n"
                      "repeat key 65 66\nKEYBOARD_ADD_KEY_EFFECT key 0 0 0 0\nend\n"),
              (std::vector<std::string>{"KEYBOARD_ADD_KEY_EFFECT(87, 255, 0, 0, 5)", "KEYBOARD_ADD_KEY_EFFECT(87, 0, 0, 0, 0)",
                                        "KEYBOARD_ADD_KEY_EFFECT(107, 0, 0, 0, 0)", "KEYBOARD_ADD_KEY_EFFECT(186, 0, 0, 0, 0)",
                                        "KEYBOARD_ADD_KEY_EFFECT(49, 0, 0, 0, 0)", "KEYBOARD_ADD_KEY_EFFECT(1, 0, 0, 0, 0)",
                                        "KEYBOARD_ADD_KEY_EFFECT(65, 0, 0, 0, 0)", "KEYBOARD_ADD_KEY_EFFECT(66, 0, 0, 0, 0)"}));
    // Every name of the table reads back as its own code: none is taken for a number or a sum.
    for (const kelvix::VirtualKey& key : kelvix::virtualKeys)
        EXPECT_EQ(stepsOf("KEYBOARD_ADD_KEY_EFFECT " + std::string(key.name) + " 0 0 0 0\n"),
                  std::vector<std::string>{"KEYBOARD_ADD_KEY_EFFECT(" + std::to_string(key.code) + ", 0, 0, 0, 0)"})
            << key.name;
}

// A scan code is named as the table of scan codes names it (the key a US board prints there), or
// given by number; the names of its keys are the virtual keys' names for the same keys.
TEST(SceneSteps, NameKeysByTheirScanCodes) {
    // The export decides which table a name is looked up in: W is 17 here but 87 as a virtual key.
    // Extended keys carry the E0 prefix in the high byte, so UP is 0xE048, or 57416.
    EXPECT_EQ(stepsOf("KEYBOARD_ADD_SCANCODE_EFFECT W 255 0 0 5\nKEYBOARD_ADD_SCANCODE_EFFECT UP 0 0 0 0\n"
                      "KEYBOARD_ADD_SCANCODE_EFFECT NUMPADENTER 0 0 0 0\nKEYBOARD_ADD_SCANCODE_EFFECT 0xE01D 0 0 0 0\n"),
              (std::vector<std::string>{"KEYBOARD_ADD_SCANCODE_EFFECT(17, 255, 0, 0, 5)",
                                        "KEYBOARD_ADD_SCANCODE_EFFECT(57416, 0, 0, 0, 0)",
                                        "KEYBOARD_ADD_SCANCODE_EFFECT(57372, 0, 0, 0, 0)",
                                        "KEYBOARD_ADD_SCANCODE_EFFECT(57373, 0, 0, 0, 0)"}));
    for (const kelvix::ScanCode& key : kelvix::scanCodes) {
        EXPECT_EQ(stepsOf("KEYBOARD_ADD_SCANCODE_EFFECT " + std::string(key.name) + " 0 0 0 0\n"),
                  std::vector<std::string>{"KEYBOARD_ADD_SCANCODE_EFFECT(" + std::to_string(key.code) + ", 0, 0, 0, 0)"})
            << key.name;
        const bool virtualKeyNamed = std::any_of(std::begin(kelvix::virtualKeys), std::end(kelvix::virtualKeys),
                                                 [&](const kelvix::VirtualKey& vk) { return std::string(vk.name) == key.name; });
        // NUMPADENTER is the one name allowed to lack a virtual key, since Windows gives both
        // Enter keys the same virtual key code and only the scan code tells them apart.
        EXPECT_TRUE(virtualKeyNamed || std::string(key.name) == "NUMPADENTER") << key.name << " names no virtual key";
    }
    EXPECT_EQ(parseScene("KEYBOARD_ADD_SCANCODE_EFFECT UPP 0 0 255 1\n", "s.scene").error,
              "s.scene:1: unknown key 'UPP'; did you mean UP?");
}

TEST(SceneSteps, ListLiteralsAsWrittenAndWorkedOutValuesAsNumbers) {
    const Scene scene = parseScene("repeat i 2 2\nHEADSET_ADD_STATIC_EFFECT 1e300 -0 i*1.5 2147483647.9\nend\n", "s");
    ASSERT_EQ(scene.error, "");
    ASSERT_EQ(scene.steps.size(), 1u);
    // A literal keeps its spelling, so 1e300 is not written out and -0 keeps its sign, while i*1.5
    // with i = 2 is listed as its result, 3. The line is that of the call and not of the repeat
    // around it.
    EXPECT_EQ(scene.steps[0].argumentTexts, (std::vector<std::string>{"1e300", "-0", "3", "2147483647.9"}));
    EXPECT_EQ(scene.steps[0].line, 2);
}

TEST(ArgumentExpression, FollowsArithmeticPrecedenceInDoubles) {
    const Counters counters{{"i", 3.0}, {"j", 0.5}};
    struct Case {
        const char* text;
        double expected;
    };
    // Chains must group from the left: i-j-1 is 1.5, where grouping from the right would give 3.5,
    // and i/j/2 is 3 and not 12. "--i" is two signs and changes no counter. In "2e3-i" the e
    // belongs to the number and the minus is a subtraction, giving 1997.
    const Case cases[] = {
        {"1+2*3", 7.0},   {"(1+2)*3", 9.0}, {"-i", -3.0},   {"--i", 3.0},     {"i-j-1", 1.5},
        {"i/j/2", 3.0},   {"0.1+0.2", 0.1 + 0.2}, {"2e3-i", 1997.0}, {"+j", 0.5}, {"inf-i", INFINITY},
    };
    for (const Case& c : cases) {
        const ArgumentValue result = evaluateArgument(c.text, counters);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(result.value.has_value()) << c.text;
        EXPECT_EQ(*result.value, c.expected) << c.text;
    }
    // Kept out of the table because NaN never equals itself, so EXPECT_EQ would fail even on the
    // right result.
    EXPECT_TRUE(std::isnan(*evaluateArgument("nan*i", counters).value));
}

TEST(NearestName, IgnoresCaseAndCountsEdits) {
    // Two letters replaced, k by s and e by i, and a g added make three edits. Below,
    // MOUSE_DISPLAY is 7 insertions from the first name and 10 from the second.
    EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(editDistance("MOUSE", "mouse"), 0u);
    EXPECT_EQ(editDistance("", "abc"), 3u);
    EXPECT_EQ(nearestName("MOUSE_DISPLAY", {"MOUSE_DISPLAY_EFFECT", "MOUSEPAD_DISPLAY_EFFECT"}), "MOUSE_DISPLAY_EFFECT");
    EXPECT_EQ(nearestName("x", {}), "");
}

}  // namespace
}  // namespace play
