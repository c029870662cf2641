/*
 * Turns the text of one argument into a double, or into an empty value with a reason.
 * evaluateArgument first tries the whole text as one number and runs an Evaluator only when that
 * fails. There sum, product and unary call one another, one level for each precedence, and share a
 * position that only moves forward. The first failure is kept and stops the loops; the 0.0 it
 * returns travels up until run discards it.
 */
#include "argument_expression.h"

#include <cctype>
#include <cstdlib>

namespace play {
namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isNamePart(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Recursive descent over one argument:
//   sum     = product { ("+" | "-") product }
//   product = unary { ("*" | "/") unary }
//   unary   = ("+" | "-") unary | number | counter | "(" sum ")"
class Evaluator {
public:
    Evaluator(std::string_view text, const Counters& counters) : text_(text), counters_(counters) {}

    ArgumentValue run() {
        const double value = sum();
        // Text left over is an error too: for "2)" sum gives 2 and stops at position 1 of 2.
        if (position_ != text_.size()) fail("");
        if (failed_) return {std::nullopt, problem_};
        return {value, ""};
    }

private:
    double sum() {
        double value = product();
        // Folding each operand into value at once groups operators from the left: "9-3-2" is 6 - 2
        // = 4, not 9 - 1 = 8.
        while (!failed_ && position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-')) {
            const char operation = text_[position_++];
            const double right = product();
            value = operation == '+' ? value + right : value - right;
        }
        return value;
    }

    double product() {
        double value = unary();
        while (!failed_ && position_ < text_.size() && (text_[position_] == '*' || text_[position_] == '/')) {
            const char operation = text_[position_++];
            const double right = unary();
            // A zero divisor is not a failure: with IEEE doubles "1/0" gives infinity.
            value = operation == '*' ? value * right : value / right;
        }
        return value;
    }

    double unary() {
        if (position_ >= text_.size()) return fail("");
        const char c = text_[position_];
        if (c == '+' || c == '-' || c == '(') {
            // Checked before the recursion goes deeper. A minus between two operands does not
            // count: in "60-i" sum takes it, and depth_ stays 0. A failure further down still
            // returns through here, so depth_ is restored.
            if (depth_ == maximumArgumentNesting)
                return fail("signs and brackets nest more than " + std::to_string(maximumArgumentNesting) + " deep");
            ++depth_;
            ++position_;
            const double value = c == '(' ? bracketed() : (c == '-' ? -unary() : unary());
            --depth_;
            return value;
        }
        if (isNameStart(c)) return counter();
        return number();
    }

    // The rest of "(" sum ")", after its opening bracket.
    double bracketed() {
        const double value = sum();
        if (failed_) return 0.0;
        if (position_ >= text_.size() || text_[position_] != ')') return fail("");
        ++position_;
        return value;
    }

    double counter() {
        const std::size_t start = position_;
        while (position_ < text_.size() && isNamePart(text_[position_])) ++position_;
        const std::string_view name = text_.substr(start, position_ - start);
        // Searched from the back so that an inner repeat hides an outer one of the same name: with
        // i = 1 outside and i = 5 inside, "i" is 5.
        for (auto it = counters_.rbegin(); it != counters_.rend(); ++it)
            if (it->first == name) return it->second;
        // "nan" and "inf" inside arithmetic read as they do on their own.
        if (const std::optional<double> literal = numberLiteral(name)) return *literal;
        return fail("there is no counter " + std::string(name) + " here");
    }

    double number() {
        // strtod needs a terminated string; an argument is short.
        const std::string rest(text_.substr(position_));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        // strtod stops at the first character it cannot use: from "8*i" it reads 8 and the
        // position moves by one, leaving "*i" to product. Reading nothing means there is no number
        // here.
        if (end == rest.c_str()) return fail("");
        position_ += static_cast<std::size_t>(end - rest.c_str());
        return value;
    }

    double fail(std::string problem) {
        if (!failed_) problem_ = std::move(problem);
        failed_ = true;
        return 0.0;
    }

    std::string_view text_;
    const Counters& counters_;
    std::size_t position_ = 0;
    std::size_t depth_ = 0;  // signs and brackets open around the position
    bool failed_ = false;
    std::string problem_;
};

}  // namespace

std::optional<double> numberLiteral(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    // Out-of-range numbers are welcome: a game may well pass 1e300 or an infinity.
    const double value = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    return value;
}

ArgumentValue evaluateArgument(std::string_view text, const Counters& counters) {
    if (const std::optional<double> literal = numberLiteral(text)) return {literal, ""};
    return Evaluator(text, counters).run();
}

bool isCounterName(std::string_view name) {
    if (name.empty() || !isNameStart(name[0])) return false;
    for (char c : name)
        if (!isNamePart(c)) return false;
    return !numberLiteral(name).has_value();
}

}  // namespace play
