#include "scene.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace play {
namespace {

bool parseNumber(const std::string& token, double& number) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    number = std::strtod(token.c_str(), &end);
    // Out-of-range numbers are welcome: a game may well pass 1e300 or an infinity.
    return end == token.c_str() + token.size();
}

std::string expectedArguments(const ExportSignature& signature) {
    if (signature.arguments.empty()) return "no arguments";
    std::string text;
    for (std::string_view argument : signature.arguments) {
        if (!text.empty()) text += ", ";
        text += argument;
    }
    return text;
}

}  // namespace

Scene parseScene(const std::string& text, const std::string& fileName) {
    Scene scene;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const ExportSignature* signature = findExport(name);
        if (signature == nullptr) {
            scene.error = where + "unknown export " + name;
            return scene;
        }
        SceneCall call{signature, {}, {}, number};
        for (std::string token; words >> token;) {
            double value = 0.0;
            if (!parseNumber(token, value)) {
                scene.error = where + "'" + token + "' is not a number";
                return scene;
            }
            call.arguments.push_back(value);
            call.argumentTexts.push_back(token);
        }
        if (call.arguments.size() != signature->arguments.size()) {
            scene.error = where + name + " takes " + std::to_string(signature->arguments.size()) + " arguments (" +
                          expectedArguments(*signature) + "), not " + std::to_string(call.arguments.size());
            return scene;
        }
        scene.calls.push_back(std::move(call));
    }
    return scene;
}

}  // namespace play
