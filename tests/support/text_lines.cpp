/*
 * Cuts text into lines through a stream, so a final newline adds no empty line.
 */
#include "text_lines.h"

#include <sstream>

namespace kelvix::testing {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // One "\r" at most goes: "a\r\r" leaves "a\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kelvix::testing
