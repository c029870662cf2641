// The known name closest to a misspelt one, for "did you mean ...?" in scene errors.
#pragma once

#include <string_view>
#include <vector>

namespace play {

// Levenshtein distance, ignoring case: insertions, deletions and substitutions of one letter.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to NAME (the first of equally near ones); empty when there are none.
std::string_view nearestName(std::string_view name, const std::vector<std::string_view>& candidates);

}  // namespace play
