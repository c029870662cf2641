// Cells as the call log and the frame log write them: colours 00BBGGRR in hex, a run of one
// colour written once with its count, "000000FF*3 0000FF00" for FF, FF, FF, FF00.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace standin {

inline std::string runLengths(const std::vector<std::uint32_t>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t run = 1;
        while (i + run < cells.size() && cells[i + run] == cells[i]) ++run;
        char colour[9];
        std::snprintf(colour, sizeof colour, "%08X", static_cast<unsigned>(cells[i]));
        if (!text.empty()) text += ' ';
        text += colour;
        if (run > 1) text += '*' + std::to_string(run);
        i += run;
    }
    return text;
}

// The cells TEXT stands for, appended to CELLS; false when TEXT is not such a list. A run is
// at most LONGEST_RUN cells long, so that a damaged line cannot ask for a huge one.
inline bool readRunLengths(const std::string& text, std::vector<std::uint32_t>& cells, unsigned long longestRun) {
    std::istringstream runs(text);
    for (std::string run; runs >> run;) {
        const std::size_t star = run.find('*');
        const std::string colourText = run.substr(0, star);
        if (colourText.size() != 8 || colourText.compare(0, 2, "00") != 0) return false;
        for (char c : colourText)
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
        const auto colour = static_cast<std::uint32_t>(std::strtoul(colourText.c_str(), nullptr, 16));
        unsigned long count = 1;
        if (star != std::string::npos) {
            const std::string countText = run.substr(star + 1);
            if (countText.empty() || countText.size() > 9) return false;
            for (char c : countText)
                if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
            count = std::strtoul(countText.c_str(), nullptr, 10);
            if (count < 2 || count > longestRun) return false;
        }
        cells.insert(cells.end(), count, colour);
    }
    return true;
}

}  // namespace standin
