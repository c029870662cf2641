/*
 * Turns the text of a scene into a flat list of steps, in two passes. The first reads line by line
 * into a tree, where a repeat holds the lines of its body, and checks names, argument counts and
 * arithmetic. The second walks the tree and adds a step for each call or pause, its arguments
 * computed with the counters' values of that turn. It uses those values without testing that they
 * parsed, so it must run only on a tree the first pass accepted. Both stop at the first mistake,
 * and a scene with an error has no steps.
 */
#include "scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "argument_expression.h"
#include "scan_codes.h"
#include "virtual_keys.h"
#include "nearest_name.h"

namespace play {
namespace {

constexpr std::string_view pauseWord = "pause";
constexpr std::string_view repeatWord = "repeat";
constexpr std::string_view endWord = "end";

// A line of the scene as read, before repeat blocks are unrolled.
struct Node {
    // The default suits the node that stands for the whole scene: a block with no counter, only a
    // body.
    enum class Kind { call, pause, repeat } kind = Kind::repeat;
    // Kept for the second pass, whose errors name the line too.
    int line = 0;
    const SceneExport* signature = nullptr;  // calls
    std::vector<std::string> arguments;          // as written; for a repeat: first, last and maybe step
    std::string counter;                         // repeats
    std::vector<Node> body;                      // repeats
};

std::string plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string listOf(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// TEXT in quotes for an error line; a long one shortened, so that the line stays readable.
std::string quoted(const std::string& text) {
    // A text of 40 characters is shown whole; one of 41 as its first 32 and three dots.
    constexpr std::size_t longest = 40;
    constexpr std::size_t kept = 32;
    return "'" + (text.size() <= longest ? text : text.substr(0, kept) + "...") + "'";
}

// The block words are among the candidates, so a misspelt "repaet" can be answered with "repeat"
// and not just with an export.
std::vector<std::string_view> knownWords() {
    std::vector<std::string_view> words;
    for (const SceneExport& signature : sceneExports()) words.push_back(signature.name);
    words.insert(words.end(), {pauseWord, repeatWord, endWord});
    return words;
}

// The arguments that may name a key: KEYBOARD_ADD_KEY_EFFECT's virtual-key code and
// KEYBOARD_ADD_SCANCODE_EFFECT's scan code, each by the name of its own table.
constexpr std::string_view keyArgument = "key";
constexpr std::string_view scanCodeArgument = "scanCode";

bool namesAKey(std::string_view parameter) { return parameter == keyArgument || parameter == scanCodeArgument; }

// The code of a key's name ("W", "SPACE", "NUMPAD7") for PARAMETER, from Kelvix's own tables.
std::optional<double> keyNamed(std::string_view parameter, std::string_view text) {
    // The match is exact, case included: "space" is not SPACE here, though the suggestion in the
    // error that follows ignores case.
    if (parameter == scanCodeArgument) {
        for (const kelvix::ScanCode& key : kelvix::scanCodes)
            if (text == key.name) return static_cast<double>(key.code);
        return std::nullopt;
    }
    for (const kelvix::VirtualKey& key : kelvix::virtualKeys)
        if (text == key.name) return static_cast<double>(key.code);
    return std::nullopt;
}

// Must choose the table by the same test as keyNamed, or an error would suggest names that the
// argument does not take.
std::vector<std::string_view> keyNames(std::string_view parameter) {
    std::vector<std::string_view> names;
    if (parameter == scanCodeArgument)
        for (const kelvix::ScanCode& key : kelvix::scanCodes) names.emplace_back(key.name);
    else
        for (const kelvix::VirtualKey& key : kelvix::virtualKeys) names.emplace_back(key.name);
    return names;
}

// ARGUMENT's value as the parameter PARAMETER takes it: a key by name or by number, anything
// else a number or arithmetic on counters.
ArgumentValue argumentValue(std::string_view parameter, const std::string& argument, const Counters& counters) {
    // A key's name wins over a counter: inside a repeat that counts W, the argument W of a key
    // parameter is still the key. Pause and repeat pass an empty parameter name, so they take no
    // key names.
    const std::optional<double> code = namesAKey(parameter) ? keyNamed(parameter, argument) : std::nullopt;
    return code ? ArgumentValue{code, {}} : evaluateArgument(argument, counters);
}

// The first pass: lines into a tree of repeat blocks, every name and argument checked.
class SceneReader {
public:
    explicit SceneReader(const std::string& fileName) : fileName_(fileName) {}

    // Reads TEXT into the scene's top-level NODES; false, with error() set, at the first mistake.
    bool read(const std::string& text, std::vector<Node>& nodes) {
        // The bottom entry gathers the top-level lines. It is never popped, so open_.back() is
        // valid throughout the reading.
        open_.assign(1, Node{});
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
            if (!readLine(line, number)) return false;
        // Names the innermost block left open, by the line of its repeat.
        if (open_.size() > 1) return fail(open_.back().line, "repeat " + open_.back().counter + " has no end");
        nodes = std::move(open_.front().body);
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool readLine(std::string line, int number) {
        // A # starts a comment anywhere, even inside a word; a line left blank by this is accepted
        // below.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) return true;
        std::vector<std::string> arguments;
        // Whitespace alone separates arguments, so "60-i" is one argument and "60 - i" is three.
        for (std::string argument; words >> argument;) arguments.push_back(argument);

        if (word == pauseWord) return readPause(number, std::move(arguments));
        if (word == repeatWord) return readRepeat(number, std::move(arguments));
        if (word == endWord) return readEnd(number, arguments);
        const SceneExport* signature = findSceneExport(word);
        if (signature == nullptr)
            return fail(number, "unknown export " + word + "; did you mean " +
                                    std::string(nearestName(word, knownWords())) + "?");
        // This must come before checkArguments, which takes the parameter's name from the
        // signature by the argument's index.
        if (arguments.size() != signature->arguments.size()) {
            const std::string expected = signature->arguments.empty()
                                             ? "no arguments"
                                             : plural(signature->arguments.size(), "argument") + " (" +
                                                   listOf(signature->arguments) + ")";
            return fail(number, word + " takes " + expected + ", not " + std::to_string(arguments.size()));
        }
        if (!checkArguments(number, arguments, signature)) return false;
        open_.back().body.push_back(Node{Node::Kind::call, number, signature, std::move(arguments), {}, {}});
        return true;
    }

    // Only the form is checked here. The range waits for the second pass, since "pause 100-i*10"
    // may turn negative on a later turn.
    bool readPause(int number, std::vector<std::string> arguments) {
        if (arguments.size() != 1)
            return fail(number, "pause takes 1 argument (milliseconds), not " + std::to_string(arguments.size()));
        if (!checkArguments(number, arguments)) return false;
        open_.back().body.push_back(Node{Node::Kind::pause, number, nullptr, std::move(arguments), {}, {}});
        return true;
    }

    bool readRepeat(int number, std::vector<std::string> arguments) {
        if (arguments.size() < 3 || arguments.size() > 4)
            return fail(number, "repeat takes a counter and 2 or 3 numbers (counter, first, last, step), not " +
                                    plural(arguments.size(), "argument"));
        // open_ counts the scene itself too, so its size is one more than the blocks open: the
        // limit is reached when size is the maximum plus 1. It also bounds the recursion of the
        // second pass.
        if (open_.size() > maximumRepeatNesting)
            return fail(number, "repeat blocks nest more than " + std::to_string(maximumRepeatNesting) + " deep");
        const std::string counter = arguments.front();
        if (!isCounterName(counter))
            return fail(number, "'" + counter + "' cannot name a counter: letters, digits and _, a letter first");
        // Nested blocks need different counters, but a block may reuse the name of one already
        // ended, which has left open_. The scene's own entry has an empty counter and matches no
        // valid name.
        for (const Node& block : open_)
            if (block.counter == counter) return fail(number, "counter " + counter + " is already counting here");
        arguments.erase(arguments.begin());
        // Checked before the block is opened, so its bounds may use the counters around it but not
        // its own: "repeat i 0 i" fails.
        if (!checkArguments(number, arguments)) return false;
        open_.push_back(Node{Node::Kind::repeat, number, nullptr, std::move(arguments), counter, {}});
        return true;
    }

    bool readEnd(int number, const std::vector<std::string>& arguments) {
        if (!arguments.empty()) return fail(number, "end takes no arguments, not " + std::to_string(arguments.size()));
        if (open_.size() == 1) return fail(number, "end without repeat");
        // Moved out before the pop destroys the entry; after it, the back of open_ is the
        // enclosing block, which receives the finished one.
        Node block = std::move(open_.back());
        open_.pop_back();
        open_.back().body.push_back(std::move(block));
        return true;
    }

    // Every argument must be a number or arithmetic on the counters of the blocks around it; a
    // key may be named too. SIGNATURE is the export called, null for pause and repeat.
    bool checkArguments(int number, const std::vector<std::string>& arguments,
                        const SceneExport* signature = nullptr) {
        // Only whether the text parses matters here, so 0 stands in for each counter's value.
        Counters inScope;
        for (const Node& block : open_)
            if (!block.counter.empty()) inScope.emplace_back(block.counter, 0.0);
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            const std::string_view parameter = signature == nullptr ? std::string_view{} : signature->arguments[i];
            const ArgumentValue checked = argumentValue(parameter, argument, inScope);
            if (checked.value) continue;
            // A word where a key goes is a key's name, misspelt; a number or a sum is not.
            if (namesAKey(parameter) && !startsLikeANumber(argument))
                return fail(number, "unknown key " + quoted(argument) + "; did you mean " +
                                        std::string(nearestName(argument, keyNames(parameter))) + "?");
            return fail(number, quoted(argument) + " is not a number" +
                                    (checked.problem.empty() ? "" : " (" + checked.problem + ")"));
        }
        return true;
    }

    static bool startsLikeANumber(const std::string& text) {
        // Tells which mistake to report: "SPCE" gets a key suggestion, while "2x" or "(i+" is
        // reported as a bad number.
        const char first = text.empty() ? '0' : text.front();
        return (first >= '0' && first <= '9') || first == '.' || first == '+' || first == '-' || first == '(';
    }

    // Returns false so that a caller can report and give up in one return statement.
    bool fail(int number, const std::string& what) {
        error_ = fileName_ + ":" + std::to_string(number) + ": " + what;
        return false;
    }

    const std::string& fileName_;
    std::vector<Node> open_;  // the scene itself, then each repeat block not yet ended
    std::string error_;
};

// The second pass: repeat blocks unrolled with their counters' values.
class SceneUnroller {
public:
    SceneUnroller(const std::string& fileName, Scene& scene) : fileName_(fileName), scene_(scene) {}

    // Recursive through repeat: it runs once for the whole scene and once for each turn of each
    // block, adding steps in playing order.
    bool unroll(const std::vector<Node>& nodes) {
        for (const Node& node : nodes) {
            const bool sound = node.kind == Node::Kind::repeat ? repeat(node) : step(node);
            if (!sound) return false;
        }
        return true;
    }

private:
    // The limit in repeat sees one block at a time, while nested blocks multiply; this one bounds
    // their total.
    bool step(const Node& node) {
        if (scene_.steps.size() >= maximumSceneSteps)
            return fail(node.line, "the scene unrolls to more than " + std::to_string(maximumSceneSteps) + " steps");
        SceneStep step;
        step.signature = node.signature;
        step.line = node.line;
        for (std::size_t i = 0; i < node.arguments.size(); ++i) {
            const std::string& argument = node.arguments[i];
            const std::string_view parameter =
                node.signature == nullptr ? std::string_view{} : node.signature->arguments[i];
            // Holds a value because the first pass accepted the same text with the same counter
            // names in scope.
            const double value = *argumentValue(parameter, argument, counters_).value;
            step.arguments.push_back(value);
            // A literal keeps its spelling, such as "1e300"; arithmetic and key names show their
            // value, so "60-i" with i at 4 becomes "56".
            step.argumentTexts.push_back(numberLiteral(argument) ? argument : formatNumber(value));
        }
        if (node.kind == Node::Kind::pause) {
            step.pauseMilliseconds = step.arguments.front();
            // Written as a negation so that NaN, for which each comparison is false, is refused as
            // well.
            if (!(step.pauseMilliseconds >= 0.0) || std::isinf(step.pauseMilliseconds))
                return fail(node.line, "pause takes milliseconds from 0 up, not " + step.argumentTexts.front());
            step.arguments.clear();
            step.argumentTexts.clear();
        }
        scene_.steps.push_back(std::move(step));
        return true;
    }

    bool repeat(const Node& node) {
        std::vector<double> bounds;
        // The bounds are computed once, with the outer counters only, before this block's own is
        // added.
        for (const std::string& argument : node.arguments) bounds.push_back(*evaluateArgument(argument, counters_).value);
        const double first = bounds[0];
        const double last = bounds[1];
        // Without a step the direction follows the bounds: 5 to 1 counts down by -1, and equal
        // bounds give a single turn.
        const double by = bounds.size() > 2 ? bounds[2] : (last >= first ? 1.0 : -1.0);
        if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(by) || by == 0.0)
            return fail(node.line, "repeat " + node.counter + " needs finite bounds and a step other than 0");
        // The sign shows whether the step leads toward the last value: 1 to 5 by -1 gives -4 and
        // is refused. 0 to 10 by 3 gives 3.33, so four turns: 0, 3, 6, 9. 0 to 0.3 by 0.1 comes
        // out just under 3, and the allowance below keeps its fourth turn.
        const double span = (last - first) / by;
        if (span < 0.0)
            return fail(node.line, "repeat " + node.counter + " never gets from " + formatNumber(first) + " to " +
                                       formatNumber(last) + " by " + formatNumber(by));
        // A step such as 0.1 is not exact in binary: allow for the rounding of the quotient.
        const double count = std::floor(span + 1e-9) + 1.0;
        // Compared as a double before the conversion, because converting a value too large for
        // size_t is undefined. An infinite count, from bounds too far apart, stops here too.
        if (count > static_cast<double>(maximumSceneSteps))
            return fail(node.line, "repeat " + node.counter + " runs " + formatNumber(count) + " times, more than " +
                                       std::to_string(maximumSceneSteps));
        const auto times = static_cast<std::size_t>(count);
        counters_.emplace_back(node.counter, first);
        for (std::size_t k = 0; k < times; ++k) {
            // Computed from the turn's number, not by adding the step each time, so rounding
            // errors do not pile up. The back entry is this block's, since inner blocks remove
            // theirs when they finish.
            counters_.back().second = first + static_cast<double>(k) * by;
            if (!unroll(node.body)) return false;
        }
        counters_.pop_back();
        return true;
    }

    // Drops the steps already unrolled, so that none of a scene with an error can be played.
    bool fail(int number, const std::string& what) {
        scene_.steps.clear();
        scene_.error = fileName_ + ":" + std::to_string(number) + ": " + what;
        return false;
    }

    const std::string& fileName_;
    Scene& scene_;
    Counters counters_;
};

}  // namespace

Scene parseScene(const std::string& text, const std::string& fileName) {
    Scene scene;
    SceneReader reader(fileName);
    std::vector<Node> nodes;
    if (!reader.read(text, nodes)) {
        scene.error = reader.error();
        return scene;
    }
    // The result can be ignored: a failure is already recorded in the scene's error.
    SceneUnroller(fileName, scene).unroll(nodes);
    return scene;
}

std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[32];
    // Whole numbers as integers, not "6e+01"; the rest with as few digits as read back exactly.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        // 60 gives "60" and negative zero keeps its sign as "-0". Below 1e15 the digits fit the
        // buffer easily.
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // 0.1 reads back after one digit, while 0.1+0.2 needs all 17, as 0.30000000000000004; 17 are
    // enough for any double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace play
