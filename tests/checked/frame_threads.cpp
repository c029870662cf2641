// Two threads that take turns on one device without ever overlapping, through the checked DLL: a
// frame whose calls come from two threads is named once, and frames that each thread plays whole
// in turn are not.
//   frame_threads CHECKED_KELVIX_LIBRARY LINES_FILE
// Kelvix's lines go to LINES_FILE (standard output is sent there), this program's own on stderr.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

// Runs STEP on a thread of its own and waits for it: the calls never overlap.
template <class Step>
void onAnotherThread(Step step) {
    std::thread(step).join();
}

int run(const std::string& kelvixPath, const std::string& linesPath) {
    if (std::freopen(linesPath.c_str(), "w", stdout) == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", linesPath.c_str());
        return 1;
    }
    {
        const LoadedLibrary kelvix(kelvixPath);
        const auto init = kelvix.find<NoArguments>("RAZER_INIT");
        const auto razerFree = kelvix.find<NoArguments>("RAZER_FREE");
        const DeviceExports keyboard = deviceExports(kelvix, 0);
        const DeviceExports mouse = deviceExports(kelvix, 1);
        if (init == nullptr || razerFree == nullptr || keyboard.addStatic == nullptr || mouse.addStatic == nullptr ||
            init() != 0.0) {
            std::fprintf(stderr, "could not load the SDK beside the program, or %s\n", kelvixPath.c_str());
            return 1;
        }
        // The mouse: each thread plays whole frames, in turn.
        for (int frame = 0; frame < 3; ++frame) {
            onAnotherThread([&] {
                mouse.addStatic(0, 255, 0, 1);
                mouse.display();
                mouse.end();
            });
            mouse.addStatic(0, 0, 255, 1);
            mouse.display();
            mouse.end();
        }
        // The keyboard: a flash thread adds to the frame the main thread displays and ends, twice.
        for (int frame = 0; frame < 2; ++frame) {
            keyboard.addStatic(255, 0, 0, 1);
            onAnotherThread([&] { keyboard.addStatic(255, 255, 255, 9); });
            keyboard.display();
            keyboard.end();
        }
        razerFree();
    }
    std::fflush(stdout);

    // The flash thread's add in the second frame after the first's line; the main thread's own calls
    // in a frame it opened are none.
    const std::vector<std::string> wanted = {
        "Kelvix check: KEYBOARD_ADD_STATIC_EFFECT(255, 255, 255, 9) on the keyboard from another thread than the "
        "frame's first call, before its KEYBOARD_EFFECT_END: the keyboard is called from two threads within one frame; "
        "unless a lock of the game's own keeps them apart, they will overlap, and then one waits for the other; call "
        "each device from one thread",
        "Kelvix check: at RAZER_FREE: calls from two threads within one frame on the keyboard happened 1 more time "
        "after its line"};
    std::vector<std::string> checks;
    for (const std::string& line : readLines(linesPath))
        if (line.rfind("Kelvix check: ", 0) == 0) checks.push_back(line);
    if (checks == wanted) {
        std::fprintf(stderr, "two threads within one frame named once, frames in turn not at all\n");
        return 0;
    }
    std::fprintf(stderr, "expected:\n");
    for (const std::string& line : wanted) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "got:\n");
    for (const std::string& line : checks) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_threads CHECKED_KELVIX_LIBRARY LINES_FILE\n");
        return 2;
    }
    return kelvix::testing::run(argv[1], argv[2]);
}
