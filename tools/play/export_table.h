// Kelvix's exported functions as a game sees them: a name and the names of its double arguments.
#pragma once

#include <string_view>
#include <vector>

namespace play {

struct ExportSignature {
    std::string_view name;
    std::vector<std::string_view> arguments;
};

const std::vector<ExportSignature>& exportTable();

// The signature named NAME, or null.
const ExportSignature* findExport(std::string_view name);

}  // namespace play
