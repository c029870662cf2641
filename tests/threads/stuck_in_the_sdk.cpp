// One of the game's threads stuck inside the vendor's SDK (its keyboard display, in a create that
// does not return) must not hang the others: every call on another thread returns, having changed
// nothing it could not change without the SDK, and once the stuck call comes out everything works
// as before. No call's time is judged: a call that hung would end the test by its time limit.
//   stuck_in_the_sdk KELVIX_LIBRARY
// The frame-checking SDK sits beside this program, where Kelvix looks for the SDK first.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "frame_check_sdk.h"
#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

// What the SDK said went wrong: -2147467259, 0x80004005 read as a signed number.
constexpr double sdkFailed = -2147467259.0;

int run(const std::string& kelvixPath) {
    const LoadedLibrary sdk(programFolder() + KELVIX_SDK_LIBRARY);
    const auto frameShown = sdk.find<CheckedFrameShownProcedure>("CheckedFrameShown");
    const auto holdKeyboard = sdk.find<CheckedHoldKeyboardProcedure>("CheckedHoldKeyboard");
    const LoadedLibrary kelvix(kelvixPath);
    const auto init = kelvix.find<NoArguments>("RAZER_INIT");
    const auto razerFree = kelvix.find<NoArguments>("RAZER_FREE");
    const DeviceExports keyboard = deviceExports(kelvix, 0);
    const DeviceExports mouse = deviceExports(kelvix, 1);
    if (frameShown == nullptr || holdKeyboard == nullptr || init == nullptr || razerFree == nullptr ||
        keyboard.display == nullptr || mouse.display == nullptr || init() != 0.0) {
        std::printf("could not load the frame-checking SDK beside the program, or %s\n", kelvixPath.c_str());
        return 1;
    }
    int status = 0;
    const auto expect = [&status](bool holds, const char* what) {
        std::printf("%s: %s\n", holds ? "as it should" : "WRONG", what);
        if (!holds) status = 1;
    };
    std::uint32_t cells[checkedFrameCells] = {};
    const auto shown = [&](std::uint32_t device) { return frameShown(device, cells); };

    holdKeyboard(1);
    std::thread stuck([&] {
        keyboard.addStatic(255, 0, 0, 1);
        keyboard.display();
    });
    while (holdKeyboard(2) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    mouse.addStatic(0, 255, 0, 1);
    mouse.display();
    expect(shown(1) == 0, "a display beside the stuck one returns, its frame not sent");
    mouse.display();
    expect(shown(1) == 0, "the next display returns too, without sending");
    keyboard.addStatic(0, 0, 255, 2);
    keyboard.end();
    expect(razerFree() == 0.0, "RAZER_FREE returns 0 (\"Error unloading SDK\")");
    expect(init() == sdkFailed, "RAZER_INIT returns -2147467259");

    holdKeyboard(0);
    stuck.join();
    expect(shown(0) == 1 && cells[0] == 0x0000FF, "the stuck display comes out with its own frame");
    mouse.display();
    expect(shown(1) == 1 && cells[0] == 0x00FF00, "once it is out, the mouse displays again");
    keyboard.addStatic(0, 0, 255, 1);
    keyboard.display();
    keyboard.end();
    expect(shown(0) == 2 && cells[0] == 0xFF0000, "and so does the keyboard, its new effect on top");
    expect(init() == 0.0 && razerFree() == 0.0, "RAZER_INIT and RAZER_FREE work again");
    return status;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: stuck_in_the_sdk KELVIX_LIBRARY\n");
        return 2;
    }
    return kelvix::testing::run(argv[1]);
}
