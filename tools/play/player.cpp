// kelvix-play: loads Kelvix the way a game does and plays a scene of export calls through it.
//   kelvix-play [--verbose] [--check] [--background] SCENE
// The whole scene is read and checked first: a scene with a mistake makes no call at all.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "kelvix_loading.h"
#include "platform/platform.h"
#include "scene.h"
#include "scene_exports.h"

namespace {

// Returns 2, so that a caller can tell a wrong command line from the failures further on, which
// end with 1.
int usage() {
    std::fputs("usage: kelvix-play [--verbose] [--check] [--background] SCENE\n"
               "  --verbose     print each export's result\n"
               "  --check       only read the scene and report its first mistake\n"
               "  --background  hand the frames to Kelvix's sending thread (KELVIX_SET_DELIVERY(1)) first\n",
               stderr);
    return 2;
}

void pause(double milliseconds) {
    // What the terminal shows so far must be on the screen while we wait.
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    bool checkOnly = false;
    bool background = false;
    std::string scenePath;
    // Options may stand before or after the scene's path. An unknown option, an empty argument or
    // a second path ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--verbose") verbose = true;
        else if (argument == "--check") checkOnly = true;
        else if (argument == "--background") background = true;
        else if (scenePath.empty() && !argument.empty() && argument[0] != '-') scenePath = argument;
        else return usage();
    }
    if (scenePath.empty()) return usage();

    // Binary leaves the bytes as they are; the scene reader splits at whitespace, so a carriage
    // return before a line end is dropped there.
    std::ifstream file(scenePath, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", scenePath.c_str());
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    const play::Scene scene = play::parseScene(text.str(), scenePath);
    if (!scene.error.empty()) {
        std::fprintf(stderr, "%s\n", scene.error.c_str());
        return 1;
    }
    // A check ends before the library is loaded, so it works without Kelvix at hand.
    if (checkOnly) return 0;

    const std::string libraryName = kelvix::platform::sharedLibraryFileName("kelvix");
    const play::LoadedKelvix loaded = play::loadKelvix();
    if (loaded.module == nullptr) {
        std::fprintf(stderr, "%s\n", loaded.failure.c_str());
        return 1;
    }
    const kelvix::platform::ModuleHandle kelvix = loaded.module;
    // One lookup for each export name, however many steps call it.
    std::map<std::string_view, kelvix::platform::ProcedureAddress> addresses;
    // All addresses are found before the first step runs, so a missing export stops the player
    // with no call made, not halfway through the scene.
    for (const play::SceneStep& step : scene.steps) {
        if (step.isPause()) continue;
        // An entry made here starts as null, meaning not looked up yet; still null after the
        // lookup, it means the library lacks the export.
        auto& address = addresses[step.signature->name];
        if (address == nullptr) address = kelvix::platform::findProcedure(kelvix, std::string(step.signature->name).c_str());
        if (address == nullptr) {
            std::fprintf(stderr, "%s:%d: %s has no export %s\n", scenePath.c_str(), step.line, libraryName.c_str(),
                         std::string(step.signature->name).c_str());
            return 1;
        }
    }

    if (background) {
        const play::SceneExport* setDelivery = play::findSceneExport("KELVIX_SET_DELIVERY");
        const kelvix::platform::ProcedureAddress address = kelvix::platform::findProcedure(kelvix, "KELVIX_SET_DELIVERY");
        const double inTheBackground[] = {1.0};
        // The order matters: the call is reached only with both pointers set. A result other than
        // 0 ends the player before the first step.
        if (setDelivery == nullptr || address == nullptr || setDelivery->call(address, inTheBackground) != 0.0) {
            std::fprintf(stderr, "%s has no background delivery (KELVIX_SET_DELIVERY, 0.3.0 and later)\n",
                         libraryName.c_str());
            return 1;
        }
    }

    for (const play::SceneStep& step : scene.steps) {
        if (step.isPause()) {
            pause(step.pauseMilliseconds);
            continue;
        }
        // The loop above has set the address of every call step, and the parser has matched the
        // number of arguments to the signature; the bare pointer passed here carries no length.
        const double result = step.signature->call(addresses[step.signature->name], step.arguments.data());
        if (verbose) {
            std::string arguments;
            for (const std::string& argument : step.argumentTexts) arguments += (arguments.empty() ? "" : ", ") + argument;
            // 17 significant digits tell any two different finite doubles apart.
            std::printf("%s(%s) = %.17g\n", std::string(step.signature->name).c_str(), arguments.c_str(), result);
            std::fflush(stdout);
        }
    }
    return 0;
}
