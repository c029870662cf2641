// An argument of a scene line: a number as strtod reads it ("12.5", "-0", "nan", "1e300"), or a
// little arithmetic on numbers and repeat counters ("60-i", "(i+1)*8", "-step/2"), written
// without spaces.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace play {

// The most signs and brackets one argument may nest, one inside the other ("-(-(i+1))" nests
// three): each is one call deeper in the reader, and an argument of a million brackets must give
// an error line, not overflow the stack. Written arithmetic nests a handful.
inline constexpr std::size_t maximumArgumentNesting = 100;

// The counters of the repeat blocks around a line, innermost last, with their current values.
using Counters = std::vector<std::pair<std::string, double>>;

struct ArgumentValue {
    std::optional<double> value;  // empty when the text does not parse
    std::string problem;          // why not, for the error line
};

// TEXT as a whole number literal, if strtod reads all of it.
std::optional<double> numberLiteral(std::string_view text);

// The value of TEXT with COUNTERS bound; arithmetic is in doubles, as the game would compute it.
ArgumentValue evaluateArgument(std::string_view text, const Counters& counters);

// Whether NAME may name a counter: a letter or "_" first, then letters, digits and "_", and not
// a word that strtod reads as a number ("nan", "inf", "infinity").
bool isCounterName(std::string_view name);

}  // namespace play
