// A scene: export calls, one a line, read from a text file before any of them is made.
#pragma once

#include <string>
#include <vector>

#include "export_table.h"

namespace play {

struct SceneCall {
    const ExportSignature* signature;
    std::vector<double> arguments;
    std::vector<std::string> argumentTexts;  // as written, for the verbose listing
    int line;
};

struct Scene {
    std::vector<SceneCall> calls;
    std::string error;  // "file:line: what is wrong", empty when the scene is sound
};

Scene parseScene(const std::string& text, const std::string& fileName);

}  // namespace play
