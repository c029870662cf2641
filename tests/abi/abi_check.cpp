// Calls every export of kelvix.dll the way the least careful game may: on 32-bit with the stack
// aligned to 4 bytes only, and in floating-point settings a game may have (exceptions unmasked,
// rounding down, flush-to-zero, denormals-are-zero, 24- or 64-bit x87 precision, flags already
// raised), with NaN, infinities, huge numbers, zero maxima and the 32-bit boundaries. Each call
// must return, leave the MXCSR, the x87 control word and the x87 exception flags exactly as the
// game set them, and show the devices the same frames as the same calls in the default settings.
// Kelvix is loaded, and a thread started after it, in the most hostile settings too.
//   abi_check                     with the stand-in SDK, KELVIX_STANDIN_LOG naming its call log
//   abi_check --sdk-sets-own SDK  with an SDK that sets settings of its own as it loads and in
//                                 every procedure (SDK is its file name); the frames are not compared
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "scene_exports.h"
#include "floating_point_settings.h"

namespace {

using test::applySettings;
using test::currentSettings;
using test::defaultSettings;
using Settings = test::FloatingPointSettings;

#if defined(__i386__)
extern "C" double callMisaligned(void* function, const double* arguments, int count);
// The worst stack a 32-bit game may call with: 4 bytes off every 8- and 16-byte boundary.
double callExport(void* function, const double* a, std::size_t count) {
    return callMisaligned(function, a, static_cast<int>(count));
}
#else
template <class... Doubles>
double callAs(void* function, Doubles... arguments) {
    using Procedure = double (*)(Doubles...);
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof function);
    std::memcpy(&procedure, &function, sizeof procedure);
    return procedure(arguments...);
}
double callExport(void* function, const double* a, std::size_t count) {
    switch (count) {
        case 0: return callAs(function);
        case 1: return callAs(function, a[0]);
        case 2: return callAs(function, a[0], a[1]);
        case 3: return callAs(function, a[0], a[1], a[2]);
        case 4: return callAs(function, a[0], a[1], a[2], a[3]);
        case 5: return callAs(function, a[0], a[1], a[2], a[3], a[4]);
        default: return callAs(function, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
}
#endif

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double denormal = std::numeric_limits<double>::denorm_min();

// The most arguments an export takes (a cell's row, column, three channels and priority).
constexpr std::size_t mostArguments = 6;

// Each export takes the first of these as its arguments, in order: mostArguments of them.
std::vector<std::vector<double>> argumentSets() {
    std::vector<std::vector<double>> sets = {
        {1, 2, 3, 4, 5, 6},
        {nan, nan, nan, nan, nan, nan},
        {inf, -inf, inf, -inf, inf, -inf},
        {1e300, -1e300, 0.5, 3e9, -0.5, 1e-300},
        {0, 0, 0, 0, 0, 0},
        {50, 0, -17, -2147483648.0, 21, 5},
        {2147483647.0, 2147483648.0, -2147483649.0, 2147483647.5, -2147483648.5, 2147483646.5},
        {-0.0, denormal, 1e-310, -2.2250738585072014e-308, denormal, -0.0},
        {denormal, denormal, 0, 0, 0, 0},  // full bars, unless denormals are taken for zero
        {-1e300, 1e-300, 4, 1e300, -4, 1e300},
        {255.9, -1, 256, -0.5, 257, -0.5},
        {1e300, -1e300, 0.5, -0.0, 0.5, -0.0},
        {2147483648.0, -2147483649.0, 77, 3, 6, 3},
    };
    // Bars at every step of a few maxima: fills whose rounding shows in a cell's colour when it is
    // rounded another way; up to 255, every virtual-key code and every cell of each grid's rows.
    for (const double maximum : {3.0, 7.0, 11.0, 30.0, 255.0})
        for (double value = 0; value <= maximum; ++value) sets.push_back({value, maximum, value - 17, 1, value, 1});
    return sets;
}

struct Failures {
    int count = 0;
    void add(const std::string& what) {
        std::printf("%s\n", what.c_str());
        ++count;
    }
};

class Game {
public:
    Game(HMODULE library, Failures& failures) {
        for (const play::SceneExport& signature : play::sceneExports()) {
            void* address = reinterpret_cast<void*>(GetProcAddress(library, std::string(signature.name).c_str()));
            // Which names are exported is the DLL check's concern.
            if (address != nullptr && signature.arguments.size() <= mostArguments) exports.push_back({signature, address});
            if (signature.arguments.size() > mostArguments)
                failures.add(std::string(signature.name) + " takes more arguments than abi_check passes");
        }
    }

    // Calls the export in SETTINGS and checks that they are the same afterwards.
    double call(const play::SceneExport& signature, void* address, const double* arguments, const Settings& settings,
                Failures& failures) {
        applySettings(settings);
        const double result = callExport(address, arguments, signature.arguments.size());
        // Back to the delivery of this play, in the same settings: in the call, the SDK calls stay
        // those the default settings' play makes, call for call.
        if (signature.name == "KELVIX_SET_DELIVERY") {
            const double mode = background ? 1.0 : 0.0;
            callExport(address, &mode, 1);
        }
        const Settings after = currentSettings(settings.name);
        applySettings(defaultSettings);
        if (!after.sameAs(settings))
            failures.add(std::string(signature.name) + " in \"" + settings.name + "\": " + settings.describe() +
                         " came back as " + after.describe());
        return result;
    }

    // Every export with every argument set, in SETTINGS; returns the results.
    std::vector<double> play(const Settings& settings, Failures& failures) {
        std::vector<double> results;
        for (const std::vector<double>& arguments : argumentSets())
            for (const auto& [signature, address] : exports) results.push_back(call(signature, address, arguments.data(), settings, failures));
        // The last set's effects: displayed and ended as the next set would.
        for (const auto& [signature, address] : exports)
            if (signature.arguments.empty() && signature.name.find("RAZER") == std::string_view::npos)
                results.push_back(call(signature, address, nullptr, settings, failures));
        return results;
    }

    // The SDK up, the lists empty and every device black, whatever came before.
    void startOver(Failures& failures) {
        const double black[mostArguments] = {};
        for (const auto& [signature, address] : exports) {
            const std::string_view name = signature.name;
            const bool resets = name == "RAZER_INIT" || name.ends_with("_CLEAR_ALL") || name.ends_with("_STATIC_EFFECT") ||
                                name.ends_with("_DISPLAY_EFFECT") || name.ends_with("_EFFECT_END");
            if (resets && name != "RAZER_FREE") call(signature, address, black, defaultSettings, failures);
        }
    }

    // Frames go to Kelvix's sending thread from now on (true), or are sent in the display (false).
    void sendInBackground(bool on, Failures& failures) {
        background = on;
        const double mode = on ? 1.0 : 0.0;
        for (const auto& [signature, address] : exports)
            if (signature.name == "KELVIX_SET_DELIVERY") call(signature, address, &mode, defaultSettings, failures);
    }

private:
    struct Export {
        play::SceneExport signature;
        void* address;
    };
    std::vector<Export> exports;
    bool background = false;
};

// The stand-in's call log from line FIRST on, without the effect identifiers, which count up.
std::vector<std::string> sdkCalls(const char* logFile, std::size_t first) {
    std::vector<std::string> lines;
    std::ifstream log(logFile);
    std::string line;
    for (std::size_t number = 0; std::getline(log, line); ++number) {
        if (number < first) continue;
        if (const std::size_t id = line.find("id "); id != std::string::npos) line.erase(id);
        lines.push_back(line);
    }
    return lines;
}

std::size_t sdkCallCount(const char* logFile) { return sdkCalls(logFile, 0).size(); }

// What a thread of the game starts with, read on that thread.
DWORD WINAPI readSettings(LPVOID into) {
    *static_cast<Settings*>(into) = currentSettings("new thread");
    return 0;
}

Settings newThreadSettings() {
    Settings seen{"new thread", 0, 0, 0};
    HANDLE thread = CreateThread(nullptr, 0, readSettings, &seen, 0, nullptr);
    if (thread == nullptr) return seen;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    // The SDK that sets its own settings keeps no call log; it counts how often it changed them.
    const bool sdkSetsOwn = argc == 3 && std::string(argv[1]) == "--sdk-sets-own";
    const char* logFile = sdkSetsOwn ? nullptr : std::getenv("KELVIX_STANDIN_LOG");
    if (!sdkSetsOwn && (argc != 1 || logFile == nullptr || logFile[0] == '\0')) {
        std::printf("usage: abi_check, with KELVIX_STANDIN_LOG naming the stand-in's call log, or abi_check --sdk-sets-own SDK\n");
        return 1;
    }
    Failures failures;
    applySettings(defaultSettings);
    const Settings threadBefore = newThreadSettings();

    // Loading runs Kelvix's static initialisation and the SDK's in the game's settings: the most
    // hostile ones, or with an SDK that sets its own, the usual ones, which Kelvix itself leaves alone.
    const Settings& loadSettings = sdkSetsOwn ? defaultSettings : test::debugBuildSettings;
    applySettings(loadSettings);
    HMODULE library = LoadLibraryA("kelvix.dll");
    const Settings afterLoad = currentSettings(loadSettings.name);
    applySettings(defaultSettings);
    if (library == nullptr) {
        std::printf("kelvix.dll could not be loaded\n");
        return 1;
    }
    if (!afterLoad.sameAs(loadSettings))
        failures.add("loading Kelvix: " + loadSettings.describe() + " came back as " + afterLoad.describe());
    // Kelvix's runtime is told of every thread the game starts: it must leave their settings alone.
    if (const Settings threadAfter = newThreadSettings(); !threadAfter.sameAs(threadBefore))
        failures.add("a thread started after loading Kelvix has " + threadAfter.describe() + " instead of " +
                     threadBefore.describe());

    Game game(library, failures);
    std::vector<double> expectedResults;
    std::vector<std::string> expectedCalls;
    for (const Settings& settings : test::gameSettings) {
        game.startOver(failures);
        if (sdkSetsOwn) {
            game.play(settings, failures);
            continue;
        }
        const std::size_t first = sdkCallCount(logFile);
        const std::vector<double> results = game.play(settings, failures);
        const std::vector<std::string> calls = sdkCalls(logFile, first);
        if (&settings == &test::gameSettings[0]) {
            expectedResults = results;
            expectedCalls = calls;
            continue;
        }
        for (std::size_t i = 0; i < results.size() && i < expectedResults.size(); ++i)
            if (std::memcmp(&results[i], &expectedResults[i], sizeof(double)) != 0)
                failures.add(std::string("call ") + std::to_string(i) + " in \"" + settings.name + "\" returned " +
                             std::to_string(results[i]) + " instead of " + std::to_string(expectedResults[i]));
        if (calls.size() != expectedCalls.size())
            failures.add(std::string("\"") + settings.name + "\" made " + std::to_string(calls.size()) + " SDK calls instead of " +
                         std::to_string(expectedCalls.size()));
        for (std::size_t i = 0; i < calls.size() && i < expectedCalls.size(); ++i)
            if (calls[i] != expectedCalls[i])
                failures.add(std::string("SDK call ") + std::to_string(i) + " in \"" + settings.name + "\": " + calls[i] +
                             "\n  in the default settings: " + expectedCalls[i]);
    }
    // Once more with the frames handed to the sending thread, which runs beside the game's calls
    // (and, with the SDK that sets its own, in whatever settings that SDK leaves it): the game's
    // settings must come back from every call all the same. The frames reach the SDK paced and
    // merged, so only the settings are compared.
    game.sendInBackground(true, failures);
    for (const Settings& settings : test::gameSettings) {
        game.startOver(failures);
        game.play(settings, failures);
    }
    game.sendInBackground(false, failures);
    if (sdkSetsOwn) {
        using Count = std::uint32_t(__cdecl*)();
        const FARPROC found = GetProcAddress(GetModuleHandleA(argv[2]), "SettingsChanges");
        Count changes = nullptr;
        static_assert(sizeof changes == sizeof found);
        if (found != nullptr) std::memcpy(&changes, &found, sizeof changes);
        // Once as it loaded, and in every procedure Kelvix called.
        if (changes == nullptr || changes() < 2)
            failures.add(std::string("Kelvix did not load or call ") + argv[2] + ", the SDK that sets its own settings");
    } else if (expectedCalls.empty()) {
        failures.add("the devices were shown nothing: is the stand-in on the search path?");
    }
    std::printf("%d failures\n", failures.count);
    return failures.count == 0 ? 0 : 1;
}
