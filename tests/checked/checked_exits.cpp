// Games that end while a thread of theirs is inside the checked DLL, each played RUNS times in a
// process of its own, which must end by itself (one still running after 30 s has hung, and is
// stopped) with the check lines its case expects:
//   inside     a display hung inside the SDK on one thread as main returns, and a plugin calling
//              RAZER_FREE and an ADD from its own detach: no line at all;
//   stuck      the same with RAZER_FREE on the main thread first, which waits 1 s and says so;
//   mistakes   four threads, one a device, making counted mistakes (a colour of 300, a priority of
//              1.5) as fast as they can while main returns.
//   checked_exits CHECKED_KELVIX_LIBRARY inside|stuck|mistakes RUNS
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "kelvix_exports.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

using Procedure = void(__cdecl*)();
using Query = int(__cdecl*)();

// The game, in the child process: returns from main with its threads still inside Kelvix.
int playStuck(const std::string& kelvixPath, bool freeFirst) {
    const HMODULE sdk = LoadLibraryA((programFolder() + KELVIX_SDK_LIBRARY).c_str());
    const auto hold = reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(sdk, "StuckSdkHold")));
    const auto held = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(sdk, "StuckSdkHeld")));
    const HMODULE kelvix = LoadLibraryA(kelvixPath.c_str());
    const HMODULE plugin = LoadLibraryA((programFolder() + "exit_plugin.dll").c_str());
    const auto init = reinterpret_cast<NoArguments>(reinterpret_cast<void*>(GetProcAddress(kelvix, "RAZER_INIT")));
    const auto razerFree = reinterpret_cast<NoArguments>(reinterpret_cast<void*>(GetProcAddress(kelvix, "RAZER_FREE")));
    const auto add = reinterpret_cast<StaticColour>(
        reinterpret_cast<void*>(GetProcAddress(kelvix, "KEYBOARD_ADD_STATIC_EFFECT")));
    const auto display = reinterpret_cast<NoArguments>(
        reinterpret_cast<void*>(GetProcAddress(kelvix, "KEYBOARD_DISPLAY_EFFECT")));
    if (hold == nullptr || held == nullptr || plugin == nullptr || init == nullptr || razerFree == nullptr ||
        add == nullptr || display == nullptr || init() != 0.0) {
        std::printf("could not load the stuck SDK, the plugin or %s\n", kelvixPath.c_str());
        return 1;
    }
    hold();
    std::thread([&] {
        add(1, 2, 3, 0);
        display();
    }).detach();
    // Polled, not timed: the display gets there whatever the machine's speed.
    while (held() == 0) Sleep(1);
    if (freeFirst) razerFree();
    std::printf("ending beside a display stuck inside the SDK\n");
    std::fflush(stdout);
    return 0;
}

int playMistakes(const std::string& kelvixPath) {
    const HMODULE kelvix = LoadLibraryA(kelvixPath.c_str());
    const auto init = reinterpret_cast<NoArguments>(reinterpret_cast<void*>(GetProcAddress(kelvix, "RAZER_INIT")));
    if (init == nullptr || init() != 0.0) {
        std::printf("could not load %s\n", kelvixPath.c_str());
        return 1;
    }
    static std::atomic<unsigned> frames[4] = {};
    for (std::size_t device = 0; device < 4; ++device) {
        const std::string prefix = deviceNames[device];
        const auto add = reinterpret_cast<StaticColour>(
            reinterpret_cast<void*>(GetProcAddress(kelvix, (prefix + "_ADD_STATIC_EFFECT").c_str())));
        const auto clear = reinterpret_cast<NoArguments>(
            reinterpret_cast<void*>(GetProcAddress(kelvix, (prefix + "_CLEAR_ALL").c_str())));
        // Two counted mistakes a call, and little else: most of the time is spent in the checks.
        std::thread([=] {
            for (;;) {
                add(300, 300, 300, 1.5);
                clear();
                frames[device].fetch_add(1);
            }
        }).detach();
    }
    for (std::atomic<unsigned>& count : frames)
        while (count.load() < 200) Sleep(1);
    std::printf("ending with four threads inside\n");
    std::fflush(stdout);
    return 0;
}

// The check lines each case must give, in order, as patterns.
std::vector<std::regex> expectedLines(const std::string& mode) {
    if (mode == "stuck")
        return {std::regex("Kelvix check: RAZER_FREE\\(\\) while another thread is inside KEYBOARD_DISPLAY_EFFECT on the "
                           "keyboard: two threads must never .*"),
                std::regex("Kelvix check: RAZER_FREE\\(\\) waited 1 s for KEYBOARD_DISPLAY_EFFECT on the keyboard on "
                           "another thread, which is still inside, and goes on to the shipped build's own wait, .*")};
    return {};
}

// One run of MODE in a process of its own; true when it ended by itself with the lines it should.
bool runOnce(const std::string& self, const std::string& kelvixPath, const std::string& mode, int run) {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string linesPath = std::string(folder) + "kelvix-checked-exits-" + mode + ".txt";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE lines = CreateFileA(linesPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = lines;
    startup.hStdError = lines;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION child{};
    std::string command = "\"" + self + "\" \"" + kelvixPath + "\" play-" + mode;
    if (lines == INVALID_HANDLE_VALUE ||
        !CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        std::fprintf(stderr, "could not start %s\n", command.c_str());
        return false;
    }
    CloseHandle(lines);
    bool ok = true;
    // Bounded: a game that has not ended after this has hung for good.
    if (WaitForSingleObject(child.hProcess, 30000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "%s, run %d: the game did not end\n", mode.c_str(), run);
        TerminateProcess(child.hProcess, 3);
        WaitForSingleObject(child.hProcess, 5000);
        ok = false;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    if (ok && code != 0) {
        std::fprintf(stderr, "%s, run %d: the game ended with %lu\n", mode.c_str(), run, static_cast<unsigned long>(code));
        ok = false;
    }
    std::vector<std::string> checks;
    bool lastLines = false;
    for (const std::string& line : readLines(linesPath)) {
        if (line.rfind("Kelvix check: when kelvix.dll unloaded: ", 0) == 0) lastLines = true;
        if (line.rfind("Kelvix check: ", 0) == 0) checks.push_back(line);
    }
    if (mode == "stuck" || mode == "inside") {
        const std::vector<std::regex> wanted = expectedLines(mode);
        bool same = checks.size() == wanted.size();
        for (std::size_t i = 0; same && i < wanted.size(); ++i) same = std::regex_match(checks[i], wanted[i]);
        if (!same) {
            std::fprintf(stderr, "%s, run %d: other check lines than expected:\n", mode.c_str(), run);
            for (const std::string& line : checks) std::fprintf(stderr, "  %s\n", line.c_str());
            ok = false;
        }
    } else if (!lastLines && ok) {
        // Written as the process ended, past the four threads stopped wherever they were.
        std::fprintf(stderr, "%s, run %d: no count of the mistakes when kelvix.dll unloaded\n", mode.c_str(), run);
        ok = false;
    }
    DeleteFileA(linesPath.c_str());
    return ok;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    using namespace kelvix::testing;
    if (argc == 3 && std::strcmp(argv[2], "play-stuck") == 0) return playStuck(argv[1], true);
    if (argc == 3 && std::strcmp(argv[2], "play-inside") == 0) return playStuck(argv[1], false);
    if (argc == 3 && std::strcmp(argv[2], "play-mistakes") == 0) return playMistakes(argv[1]);
    const long runs = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
    const std::string mode = argc == 4 ? argv[2] : "";
    if (argc != 4 || (mode != "inside" && mode != "stuck" && mode != "mistakes") || runs <= 0) {
        std::fprintf(stderr, "usage: checked_exits CHECKED_KELVIX_LIBRARY inside|stuck|mistakes RUNS\n");
        return 2;
    }
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    int failed = 0;
    for (int run = 1; run <= runs; ++run)
        if (!runOnce(self, argv[1], argv[2], run)) ++failed;
    std::printf("%s: %ld runs, %d failed\n", argv[2], runs, failed);
    return failed == 0 ? 0 : 1;
}
