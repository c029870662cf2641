/*
 * Turns the text of a frame list into sorted zero-based indices without duplicates. Each
 * comma-separated item goes through frameNumber, once for a single frame and twice for a range,
 * and the first bad item discards what was gathered and leaves only an error.
 */
#include "frame_selection.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace preview {
namespace {

// A frame number from 1 to COUNT, or "last"; 0 when the text is neither.
std::size_t frameNumber(const std::string& text, std::size_t count) {
    if (text == "last") return count;
    // Nine digits at most keep std::stoul from overflowing even a 32-bit unsigned long. Empty text
    // gives 0, which makes "5-", "-5" and "1,,3" errors.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return 0;
    const std::size_t number = std::stoul(text);
    return number <= count ? number : 0;
}

}  // namespace

FrameSelection selectFrames(const std::string& list, std::size_t frameCount) {
    FrameSelection selection;
    if (list == "all") {
        for (std::size_t i = 0; i < frameCount; ++i) selection.frames.push_back(i);
        return selection;
    }
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const std::size_t dash = item.find('-');
        const std::size_t first = frameNumber(item.substr(0, dash), frameCount);
        const std::size_t last = dash == std::string::npos ? first : frameNumber(item.substr(dash + 1), frameCount);
        if (first == 0 || last == 0 || last < first) {
            selection.frames.clear();
            selection.error = "'" + item + "' is not a frame or a range of frames from 1 to " + std::to_string(frameCount);
            return selection;
        }
        // With 20 frames, "3-5" appends 2, 3 and 4.
        for (std::size_t number = first; number <= last; ++number) selection.frames.push_back(number - 1);
    }
    if (selection.frames.empty()) selection.error = "no frames chosen";
    // std::unique drops only neighbouring duplicates, so the sort must come first: "5,1-5" ends as
    // 0 to 4.
    std::sort(selection.frames.begin(), selection.frames.end());
    selection.frames.erase(std::unique(selection.frames.begin(), selection.frames.end()), selection.frames.end());
    return selection;
}

}  // namespace preview
