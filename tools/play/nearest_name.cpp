/*
 * Finds the candidate that takes the fewest single-character insertions, deletions and
 * substitutions to match a name, ignoring case. nearestName calls editDistance for each candidate
 * and keeps the smallest result.
 */
#include "nearest_name.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace play {

std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the distance table at a time: row[j] is the distance from a's prefix to b[0, j).
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            const std::size_t substituted = diagonal + (same ? 0 : 1);
            // Saves the previous row's value before it is overwritten; the next column needs it as
            // its diagonal. "cat" against "CUT" costs one substitution, so the result is 1.
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, substituted});
        }
    }
    return row[b.size()];
}

std::string_view nearestName(std::string_view name, const std::vector<std::string_view>& candidates) {
    std::string_view nearest;
    std::size_t best = 0;
    for (std::string_view candidate : candidates) {
        const std::size_t distance = editDistance(name, candidate);
        // On a tie the earlier candidate stays. An empty list gives an empty view.
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace play
