// Kelvix's exported functions as a game sees them: a name, the names of its double arguments and
// how to call it through its KELVIX_PFN_ type from kelvix.h, all made from Kelvix's own table.
#pragma once

#include <string_view>
#include <vector>

namespace play {

// A procedure as GetProcAddress (dlsym) gives it, before it is cast to its type.
using ExportAddress = void (*)();

struct SceneExport {
    std::string_view name;
    std::vector<std::string_view> arguments;
    // Calls the export at ADDRESS with the first arguments.size() of ARGUMENTS.
    double (*call)(ExportAddress address, const double* arguments);
};

const std::vector<SceneExport>& sceneExports();

// The signature named NAME, or null.
const SceneExport* findSceneExport(std::string_view name);

}  // namespace play
