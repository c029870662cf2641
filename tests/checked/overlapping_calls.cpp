// Two threads on the keyboard at once, which the guide forbids, through the checked DLL: it must
// say so once, naming both exports, and then keep the two apart so that nothing is corrupted:
// every display sends one whole frame and every identifier goes back to the effect just made.
//   overlapping_calls CHECKED_KELVIX_LIBRARY LINES_FILE FRAMES
// Kelvix's lines go to LINES_FILE (standard output is sent there), this program's own on stderr.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame_check_sdk.h"
#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

// Each frame is one colour over the whole keyboard, and the two threads differ only in red (255 or
// 0), so a frame mixed from both shows up as cells that differ.
void playFrames(const DeviceExports& keyboard, double red, std::uint32_t frames) {
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        keyboard.addStatic(red, 0, 0, 1);
        keyboard.display();
        keyboard.end();
    }
}

// The check lines two threads on one device may give: the overlap itself, the two threads within
// one frame, the pace of 100,000 frames as fast as they go, and the counts of those at RAZER_FREE.
const std::regex overlapLine(
    "Kelvix check: KEYBOARD_(ADD_STATIC_EFFECT\\(255, 0, 0, 1\\)|ADD_STATIC_EFFECT\\(0, 0, 0, 1\\)|DISPLAY_EFFECT\\(\\)|"
    "EFFECT_END\\(\\)) on the keyboard while another thread is inside KEYBOARD_(ADD_STATIC_EFFECT|DISPLAY_EFFECT|"
    "EFFECT_END): two threads must never be inside one device's exports at once, nor RAZER_INIT or RAZER_FREE beside "
    "any call; call each device from one thread, or hold a lock of your own around its calls \\(both builds make the "
    "second call wait, so the game's threads wait for each other\\)");
const std::regex paceLine("Kelvix check: KEYBOARD_DISPLAY_EFFECT\\(\\) on the keyboard: more than 100 displays .*");
// Two threads that take turns on one device make the second display wait behind the first's SDK
// calls, which a loaded machine may stretch past 4 ms: the overlap's doing too.
const std::regex waitLine("Kelvix check: KEYBOARD_DISPLAY_EFFECT\\(\\) on the keyboard: the display waited more than 4 ms .*");
const std::regex frameLine("Kelvix check: KEYBOARD_[A-Z_]+\\([0-9, ]*\\) on the keyboard from another thread than the "
                           "frame's first call, before its KEYBOARD_EFFECT_END: the keyboard is called from two threads "
                           "within one frame; .*");
const std::regex countLine("Kelvix check: at RAZER_FREE: (calls from two threads at once|calls from two threads within "
                           "one frame|more than 100 displays in one second|a display that waited more than 4 ms for the SDK) on the keyboard happened [0-9]+ more times? after its line");

int run(const std::string& kelvixPath, const std::string& linesPath, std::uint32_t frames) {
    if (std::freopen(linesPath.c_str(), "w", stdout) == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", linesPath.c_str());
        return 1;
    }
    const LoadedLibrary sdk(programFolder() + KELVIX_SDK_LIBRARY);
    const auto frameShown = sdk.find<CheckedFrameShownProcedure>("CheckedFrameShown");
    const auto misusedIds = sdk.find<CheckedMisusedIdsProcedure>("CheckedMisusedIds");
    int status = 0;
    {
        const LoadedLibrary kelvix(kelvixPath);
        const auto init = kelvix.find<NoArguments>("RAZER_INIT");
        const auto razerFree = kelvix.find<NoArguments>("RAZER_FREE");
        const DeviceExports keyboard = deviceExports(kelvix, 0);
        if (frameShown == nullptr || misusedIds == nullptr || init == nullptr || razerFree == nullptr ||
            keyboard.addStatic == nullptr || init() != 0.0) {
            std::fprintf(stderr, "could not load the frame-checking SDK beside the program, or %s\n", kelvixPath.c_str());
            return 1;
        }
        {
            std::jthread red(playFrames, std::cref(keyboard), 255.0, frames);
            std::jthread black(playFrames, std::cref(keyboard), 0.0, frames);
        }
        razerFree();
    }
    std::fflush(stdout);

    std::uint32_t cells[checkedFrameCells] = {};
    const std::uint32_t shown = frameShown(0, cells);
    if (shown != 2 * frames) {
        std::fprintf(stderr, "%u frames shown for %u displays\n", static_cast<unsigned>(shown), static_cast<unsigned>(2 * frames));
        status = 1;
    }
    for (std::size_t cell = 1; cell < 132; ++cell) {
        if (cells[cell] != cells[0]) {
            std::fprintf(stderr, "the last frame is torn: cell %zu is %06X, cell 0 %06X\n", cell,
                         static_cast<unsigned>(cells[cell]), static_cast<unsigned>(cells[0]));
            status = 1;
            break;
        }
    }
    if (const std::uint32_t misused = misusedIds(); misused != 0) {
        std::fprintf(stderr, "%u identifiers came back to the wrong effect\n", static_cast<unsigned>(misused));
        status = 1;
    }
    std::size_t overlaps = 0;
    for (const std::string& line : readLines(linesPath)) {
        if (line.rfind("Kelvix check: ", 0) != 0) continue;
        if (std::regex_match(line, overlapLine)) {
            ++overlaps;
        } else if (!std::regex_match(line, paceLine) && !std::regex_match(line, waitLine) &&
                   !std::regex_match(line, frameLine) && !std::regex_match(line, countLine)) {
            std::fprintf(stderr, "a check line no overlap gives: %s\n", line.c_str());
            status = 1;
        }
    }
    if (overlaps != 1) {
        std::fprintf(stderr, "%zu lines name the overlap, not 1\n", overlaps);
        status = 1;
    }
    std::fprintf(stderr, "%u frames from two threads on the keyboard, %zu overlap line%s\n", static_cast<unsigned>(shown),
                 overlaps, overlaps == 1 ? "" : "s");
    return status;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: overlapping_calls CHECKED_KELVIX_LIBRARY LINES_FILE FRAMES\n");
        return 2;
    }
    const long frames = std::strtol(argv[3], nullptr, 10);
    // Text that is no number parses as 0 and is refused here; the upper limit, 1048576, keeps 2 *
    // frames well inside 32 bits.
    if (frames <= 0 || frames > 1 << 20) {
        std::fprintf(stderr, "FRAMES must be 1 to %d\n", 1 << 20);
        return 2;
    }
    return kelvix::testing::run(argv[1], argv[2], static_cast<std::uint32_t>(frames));
}
