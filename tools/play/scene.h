// A scene: what kelvix-play does, read from a text file and checked whole before the first call.
//
//   # a comment, to the end of the line
//   RAZER_INIT                              an export call, its arguments after its name
//   repeat i 0 59                           the lines up to "end", once for each i: 0, 1, ..., 59
//     KEYBOARD_ADD_HEALTHBAR_EFFECT 60-i 60 0     (a third number is the step: repeat i 10 0 -2)
//     KEYBOARD_DISPLAY_EFFECT
//     KEYBOARD_EFFECT_END
//     pause 30                              wait 30 milliseconds
//   end
#pragma once

#include <string>
#include <vector>

#include "scene_exports.h"

namespace play {

// One thing the player does: an export call, or a pause when signature is null.
struct SceneStep {
    const SceneExport* signature = nullptr;
    std::vector<double> arguments;
    std::vector<std::string> argumentTexts;  // for the verbose listing: as written, or the value worked out
    double pauseMilliseconds = 0.0;
    int line = 0;

    bool isPause() const { return signature == nullptr; }
};

struct Scene {
    std::vector<SceneStep> steps;  // repeat blocks unrolled
    std::string error;             // "file:line: what is wrong", empty when the scene is sound
};

// The most steps a scene may unroll to: a typing slip in a repeat should not fill the memory.
inline constexpr std::size_t maximumSceneSteps = 1'000'000;

// The most repeat blocks that may nest, one inside the other: the unrolling goes one call deeper
// for each, and a scene of a million nested repeats must give an error line, not overflow the stack.
inline constexpr std::size_t maximumRepeatNesting = 100;

Scene parseScene(const std::string& text, const std::string& fileName);

// A double as the verbose listing writes it: the shortest text that reads back as the same bits.
std::string formatNumber(double value);

}  // namespace play
