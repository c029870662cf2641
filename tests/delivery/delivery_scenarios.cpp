// Background delivery as a game sees it, against the SDK stand-in's misbehaving modes: one
// scenario a process (the stand-in reads its modes as it loads), each promise an observable in the
// stand-in's call log and frame log. Every wait here is for something to happen, bounded; nothing
// asserts how long a call took.
//   delivery_scenarios KELVIX_DLL SCENARIO
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kelvix.h"
#include "loaded_library.h"

namespace {

using kelvix::testing::readLines;

std::string failures;

void expect(bool holds, const std::string& what) {
    if (!holds) failures += "  " + what + "\n";
}

// The scenario's own folder, the working directory, where its logs go.
std::string folder() {
    char buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    return std::string(buffer, length < MAX_PATH ? length : 0) + "\\";
}

// The folder of this program, where the engine's game was built.
std::string programFolder() {
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    const std::string path(buffer, length < MAX_PATH ? length : 0);
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::uint64_t now() { return GetTickCount64(); }

// Runs COMMAND_LINE as a process of its own and returns its exit code; one that has not ended
// after MILLISECONDS is ended, with 259 (STILL_ACTIVE) as its code.
DWORD runGame(const std::string& commandLine, DWORD milliseconds) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, STILL_ACTIVE);
        WaitForSingleObject(process.hProcess, 5000);
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Waits, at most MILLISECONDS, for DONE.
bool eventually(const std::function<bool()>& done, std::uint64_t milliseconds = 5000) {
    const std::uint64_t deadline = now() + milliseconds;
    while (!done()) {
        if (now() > deadline) return false;
        Sleep(5);
    }
    return true;
}

// The exports a scenario calls, found as a game finds them.
struct Kelvix {
    HMODULE module = nullptr;
    KELVIX_PFN_RAZER_INIT init = nullptr;
    KELVIX_PFN_RAZER_FREE free = nullptr;
    KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT keyboardStatic = nullptr;
    KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT keyboardDisplay = nullptr;
    KELVIX_PFN_KEYBOARD_EFFECT_END keyboardEnd = nullptr;
    KELVIX_PFN_MOUSE_ADD_STATIC_EFFECT mouseStatic = nullptr;
    KELVIX_PFN_MOUSE_DISPLAY_EFFECT mouseDisplay = nullptr;
    KELVIX_PFN_MOUSE_EFFECT_END mouseEnd = nullptr;
    KELVIX_PFN_KELVIX_SET_DELIVERY setDelivery = nullptr;
    KELVIX_PFN_KELVIX_DEVICE_RESULT deviceResult = nullptr;
    KELVIX_PFN_KELVIX_STATUS status = nullptr;

    bool load(const std::string& path) {
        module = LoadLibraryA(path.c_str());
        if (module == nullptr) return false;
        const auto find = [&](auto& procedure, const char* name) {
            procedure = reinterpret_cast<std::remove_reference_t<decltype(procedure)>>(
                reinterpret_cast<void*>(GetProcAddress(module, name)));
            return procedure != nullptr;
        };
        return find(init, "RAZER_INIT") && find(free, "RAZER_FREE") &&
               find(keyboardStatic, "KEYBOARD_ADD_STATIC_EFFECT") && find(keyboardDisplay, "KEYBOARD_DISPLAY_EFFECT") &&
               find(keyboardEnd, "KEYBOARD_EFFECT_END") && find(mouseStatic, "MOUSE_ADD_STATIC_EFFECT") &&
               find(mouseDisplay, "MOUSE_DISPLAY_EFFECT") && find(mouseEnd, "MOUSE_EFFECT_END") &&
               find(setDelivery, "KELVIX_SET_DELIVERY") && find(deviceResult, "KELVIX_DEVICE_RESULT") &&
               find(status, "KELVIX_STATUS");
    }

    // In the background: RAZER_INIT hands Init over at once, and the devices are up once the status
    // says so.
    bool startInBackground() {
        if (setDelivery(1) != 0.0 || init() != KELVIX_PENDING) return false;
        return eventually([&] { return status() == 0.0; });
    }

    // Frame NUMBER (from 1) of the keyboard: every key in a colour that spells the number.
    void keyboardFrame(unsigned number) {
        keyboardStatic(number % 256, number / 256 % 256, 0, 0);
        keyboardDisplay();
        keyboardEnd();
    }
    void mouseFrame(unsigned number) {
        mouseStatic(number % 256, number / 256 % 256, 0, 0);
        mouseDisplay();
        mouseEnd();
    }
};

// The number a frame's colour spells (00BBGGRR, red the low byte); 0 for a frame of no number.
unsigned numberOf(const std::string& cells) {
    const unsigned long colour = std::strtoul(cells.substr(0, 8).c_str(), nullptr, 16);
    return static_cast<unsigned>((colour & 0xFFu) + ((colour >> 8) & 0xFFu) * 256u);
}

std::string callLog() { return folder() + "delivery_calls.log"; }
std::string consoleLog() { return folder() + "delivery_console.log"; }

// How many of Kelvix's console lines are LINE.
std::size_t linesSaying(const std::string& line) {
    std::size_t count = 0;
    for (const std::string& written : readLines(consoleLog())) count += written == line ? 1 : 0;
    return count;
}
std::string frameLog() { return folder() + "delivery_frames.log"; }

// A frame the virtual devices showed: when (ms after the first), which device, which number.
struct Shown {
    double milliseconds;
    std::string device;
    unsigned number;
};

std::vector<Shown> shownFrames() {
    std::vector<Shown> shown;
    for (const std::string& line : readLines(frameLog())) {
        const std::size_t first = line.find(' ');
        const std::size_t second = line.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;  // the log's first line
        shown.push_back({std::atof(line.substr(0, first).c_str()), line.substr(first + 1, second - first - 1),
                         numberOf(line.substr(second + 1))});
    }
    return shown;
}

std::vector<Shown> shownOn(const std::string& device) {
    std::vector<Shown> on;
    for (const Shown& frame : shownFrames())
        if (frame.device == device) on.push_back(frame);
    return on;
}

std::size_t countCalls(const std::string& start) {
    std::size_t count = 0;
    for (const std::string& line : readLines(callLog())) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}


// Every Init after the first comes after an UnInit: the SDK is never initialised again while it is.
void expectUnInitBeforeEachInit() {
    bool up = false;
    for (const std::string& line : readLines(callLog())) {
        if (line.rfind("Init = ", 0) == 0) {
            expect(!up, "Init was called while the SDK was initialised");
            up = up || line == "Init = 0";
        }
        if (line.rfind("UnInit", 0) == 0) up = false;
    }
}

// What the device saw last is the game's last frame, and it never went back to an older one.
void expectNewestInOrder(const std::string& device, unsigned last) {
    const std::vector<Shown> shown = shownOn(device);
    expect(!shown.empty(), device + " was shown nothing");
    if (shown.empty()) return;
    for (std::size_t i = 1; i < shown.size(); ++i)
        expect(shown[i].number >= shown[i - 1].number, device + " got frame " + std::to_string(shown[i].number) +
                                                            " after frame " + std::to_string(shown[i - 1].number));
    expect(shown.back().number == last,
           device + "'s last frame is " + std::to_string(shown.back().number) + ", not the game's last, " + std::to_string(last));
}

// Every create went with its device's grid type, the mouse's virtual grid 8: the sending thread
// sends as a display in the call does.
void expectGridTypes() {
    for (const std::string& line : readLines(callLog()))
        if (line.rfind("Create", 0) == 0 && line.rfind("CreateKeyboardEffect(2, ", 0) != 0 &&
            line.rfind("CreateMouseEffect(8, ", 0) != 0) {
            expect(false, line + ": not its device's grid type");
            return;
        }
}

// Threads of this process now.
std::size_t threadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

bool kelvixLoaded() { return GetModuleHandleA("kelvix.dll") != nullptr; }

using Scenario = void (*)(const std::string& dll);
struct Entry {
    const char* name;
    const char* environment;  // the stand-in's modes, "NAME=VALUE NAME=VALUE"
    Scenario run;
    // A correct game's: the checked build names no mistake in it.
    bool correct = false;
};

// A game of 1,000 frames a second: the service gets at most one frame per 10 ms per device, in
// order, and the last one displayed.
void pacedNewestInOrder(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.status() == 1.0, "KELVIX_STATUS is not 1 before RAZER_INIT");
    expect(kelvix.setDelivery(1) == 0.0, "KELVIX_SET_DELIVERY(1) refused");
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not hand Init to the sending thread");
    const unsigned frames = 600;
    for (unsigned number = 1; number <= frames; ++number) {
        kelvix.keyboardFrame(number);
        kelvix.mouseFrame(number);
        Sleep(number % 4 == 0 ? 1 : 0);
    }
    expect(eventually([&] {
               const std::vector<Shown> shown = shownOn("keyboard");
               return !shown.empty() && shown.back().number == frames;
           }),
           "the keyboard's last frame never reached the SDK");
    expect(kelvix.status() == 0.0, "KELVIX_STATUS is not 0 with every frame taken");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expect(kelvix.status() == 1.0, "KELVIX_STATUS is not 1 after RAZER_FREE");
    expectGridTypes();
    for (const char* device : {"keyboard", "mouse"}) {
        expectNewestInOrder(device, frames);
        // The log's times are the stand-in's SetEffect, a scheduler's whim after the create that the
        // pace is kept at: each two frames some ms apart, and all of them 10 ms apart on the whole.
        const std::vector<Shown> shown = shownOn(device);
        for (std::size_t i = 1; i < shown.size(); ++i)
            expect(shown[i].milliseconds - shown[i - 1].milliseconds >= 5.0,
                   std::string(device) + " got two frames " + std::to_string(shown[i].milliseconds - shown[i - 1].milliseconds) +
                       " ms apart");
        if (shown.size() > 1) {
            const double span = shown.back().milliseconds - shown.front().milliseconds;
            expect(span >= 10.0 * static_cast<double>(shown.size() - 1) - 3.0,
                   std::string(device) + " got " + std::to_string(shown.size()) + " frames in " + std::to_string(span) +
                       " ms: more than one per 10 ms");
        }
        expect(shown.size() < frames / 2, std::string(device) + " got " + std::to_string(shown.size()) + " of " +
                                              std::to_string(frames) + " frames: none was replaced by a newer one");
    }
}

// Nothing new for a while: the device's newest frame goes again about once a second.
void idleResend(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    kelvix.init();
    kelvix.keyboardFrame(7);
    expect(eventually([] { return shownOn("keyboard").size() >= 3; }, 6000),
           "the keyboard's frame was not sent again while nothing newer came");
    kelvix.free();
    for (const Shown& shown : shownOn("keyboard")) expect(shown.number == 7, "a re-sent frame is not the newest");
}

// A create hangs in the SDK: displays go on returning, the status says the service stopped
// answering, RAZER_FREE gives up on it, and the process ends without waiting for it.
void hungCreate(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    for (unsigned number = 1; number <= 200; ++number) kelvix.keyboardFrame(number);
    expect(eventually([] { return countCalls("CreateKeyboardEffect") >= 1; }), "the first frame was not sent");
    for (unsigned number = 201; number <= 400; ++number) {
        kelvix.keyboardFrame(number);
        kelvix.mouseFrame(number);
    }
    expect(eventually([&] { return kelvix.status() == KELVIX_NOT_ANSWERING; }), "KELVIX_STATUS never said not answering");
    // The keyboard's or the mouse's frame, whichever went second, is the one inside.
    const bool keyboardInside = kelvix.deviceResult(0) == KELVIX_NOT_ANSWERING;
    const bool mouseInside = kelvix.deviceResult(1) == KELVIX_NOT_ANSWERING;
    expect(keyboardInside != mouseInside, "KELVIX_DEVICE_RESULT does not say of the one device inside, and of it alone, "
                                          "that it is not answering");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expect(linesSaying("Error unloading SDK") == 1, "RAZER_FREE did not say that UnInit could not be made");
    expect(countCalls("UnInit") == 0, "UnInit was called beside the hung create");
    // The process ends here with the sending thread inside the SDK.
}

// The service restarts: creates answer 1062; Kelvix uninitialises and initialises it again (never
// Init while initialised) and sends the newest frames.
void serviceRestarts(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    unsigned number = 0;
    const bool back = eventually([&] {
        kelvix.keyboardFrame(++number);
        return countCalls("Init = 0") >= 2 && countCalls("CreateKeyboardEffect") > 5 &&
               readLines(callLog()).back().rfind("DeleteEffect", 0) == 0;
    }, 8000);
    expect(back, "Init was not called again after the service stopped, or the frames did not come back");
    const std::size_t refused = [] {
        std::size_t count = 0;
        for (const std::string& line : readLines(callLog())) count += line.find(") = 1062") != std::string::npos ? 1 : 0;
        return count;
    }();
    expect(refused >= 1, "no create was refused with 1062");
    expectUnInitBeforeEachInit();
    expect(kelvix.deviceResult(0) == 0.0 || kelvix.deviceResult(0) == 1062.0, "KELVIX_DEVICE_RESULT(0) is neither");
    kelvix.keyboardFrame(60000);
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expectNewestInOrder("keyboard", 60000);
    expect(kelvix.deviceResult(0) == 0.0, "KELVIX_DEVICE_RESULT(0) is not 0 once the frames went again");
}

// The service starts after the game: RAZER_INIT hands Init over, the status says the service is not
// running while Init is tried again once a second, and the devices light once it succeeds.
void lateService(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not hand Init to the sending thread");
    expect(kelvix.deviceResult(0) == 1.0, "KELVIX_DEVICE_RESULT(0) is not 1 before any frame");
    expect(eventually([&] { return kelvix.status() == KELVIX_RZRESULT_SERVICE_NOT_ACTIVE; }),
           "KELVIX_STATUS never said that the service is not running");
    unsigned number = 0;
    const std::uint64_t start = now();
    expect(eventually([&] {
               kelvix.keyboardFrame(++number);
               Sleep(10);
               return countCalls("Init = 0") == 1 && !shownOn("keyboard").empty();
           }, 8000),
           "the devices did not light once the service was up");
    const std::uint64_t waited = now() - start;
    kelvix.keyboardFrame(++number);
    expect(eventually([&] { return kelvix.status() == 0.0; }), "KELVIX_STATUS did not become 0 once the service was up");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expectNewestInOrder("keyboard", number);
    expect(linesSaying("There was an error initializing the SDK:") == 1, "the service not running was not said once");
    expect(linesSaying("Chroma initialized sucessfully") == 1, "the success of the background Init was not said once");
    const std::size_t tries = countCalls("Init = ");
    expect(tries <= waited / 1000 + 2, std::to_string(tries) + " Inits in " + std::to_string(waited) + " ms: more than one a second");
}

// Init never answers: RAZER_INIT returns at once, displays return, the status goes from pending to
// not answering, RAZER_FREE returns at once, and the process ends.
void initHangs(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    expect(kelvix.status() == KELVIX_PENDING, "KELVIX_STATUS is not KELVIX_PENDING while Init has not answered");
    for (unsigned number = 1; number <= 100; ++number) kelvix.keyboardFrame(number);
    expect(kelvix.deviceResult(0) == 1.0, "KELVIX_DEVICE_RESULT(0) is not 1 with nothing sent");
    expect(eventually([&] { return kelvix.status() == KELVIX_NOT_ANSWERING; }), "KELVIX_STATUS never said not answering");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0 with Init under way");
    const std::vector<std::string> lines = readLines(consoleLog());
    const std::vector<std::string> expected = {"Dll loaded.", "Procedures loaded successfully"};
    expect(lines == expected, "lines were written for an Init that never answered");
}

// Init takes 3 s: RAZER_INIT returns at once, and the devices light when it answers.
void slowInit(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    unsigned number = 0;
    expect(eventually([&] {
               kelvix.keyboardFrame(++number);
               Sleep(10);
               return !shownOn("keyboard").empty();
           }),
           "the devices did not light once Init answered");
    kelvix.keyboardFrame(++number);
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expectNewestInOrder("keyboard", number);
    expect(linesSaying("Chroma initialized sucessfully") == 1, "Init's late success was not said once");
}

// RAZER_FREE while a slow Init is under way: it returns at once, and when Init succeeds UnInit
// follows it at once, with no line; nothing is sent.
void freeDuringSlowInit(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    for (unsigned number = 1; number <= 20; ++number) kelvix.keyboardFrame(number);
    // Inside Init for more than a second now, whatever the machine's load.
    expect(eventually([&] { return kelvix.status() == KELVIX_NOT_ANSWERING; }), "Init was never made");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0 with Init under way");
    expect(eventually([] { return countCalls("UnInit") == 1; }), "UnInit did not follow Init's late success");
    // Not answering while Init was inside, then off.
    expect(eventually([&] { return kelvix.status() == 1.0; }), "KELVIX_STATUS is not 1 after RAZER_FREE");
    const std::vector<std::string> calls = readLines(callLog());
    expect(calls.size() == 2 && calls[0] == "Init = 0" && calls[1] == "UnInit = 0",
           "the SDK got more than Init and UnInit: " + std::to_string(calls.size()) + " calls");
    expect(linesSaying("Chroma initialized sucessfully") == 0, "Init's success was said after RAZER_FREE");
}

// After RAZER_FREE a display sends its one frame in the call, and nothing follows it: no re-send,
// no Init of Kelvix's own (even when the service refuses the frame), and the thread ends, so that
// FreeLibrary unloads Kelvix.
void displayAfterFree(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    expect(eventually([] { return countCalls("Init = 0") == 1; }), "Init was not called");
    kelvix.keyboardFrame(1);
    expect(eventually([] { return countCalls("CreateKeyboardEffect") >= 1; }), "the frame was not sent");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    const std::size_t creates = countCalls("CreateKeyboardEffect");
    const std::size_t inits = countCalls("Init");
    kelvix.keyboardFrame(2);
    expect(countCalls("CreateKeyboardEffect") == creates + 1, "the display after RAZER_FREE did not send in the call");
    Sleep(2500);
    expect(countCalls("CreateKeyboardEffect") == creates + 1, "a frame was sent again after RAZER_FREE");
    expect(countCalls("Init") == inits, "Kelvix called Init by itself after RAZER_FREE");
    FreeLibrary(kelvix.module);
    expect(eventually([] { return !kelvixLoaded(); }), "kelvix.dll stayed loaded after FreeLibrary");
}

// UnInit takes 2.5 s, longer than RAZER_FREE and the switch back wait together: the next RAZER_INIT, in
// either mode, answers only for an Init made after that UnInit (in mode 0 the sending thread, still
// inside UnInit, makes it).
void slowUnInit(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    kelvix.keyboardFrame(1);
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expect(linesSaying("Error unloading SDK") == 1, "RAZER_FREE did not say that UnInit had not answered");
    // Back to mode 0 while the thread is inside UnInit: RAZER_INIT's Init is made after it.
    kelvix.setDelivery(0);
    const double started = kelvix.init();
    const std::vector<std::string> calls = readLines(callLog());
    const auto unInit = std::find(calls.begin(), calls.end(), "UnInit = 0");
    if (started == 0.0) {
        expect(unInit != calls.end() && std::find(unInit, calls.end(), "Init = 0") != calls.end(),
               "RAZER_INIT returned 0 without an Init after UnInit");
    } else {
        // A machine too slow for the waits: the call gave up, and said so as a refused Init.
        expect(started == KELVIX_SDK_NOT_LOADED, "RAZER_INIT failed with " + std::to_string(started));
    }
    expect(kelvix.free() == 0.0, "the second RAZER_FREE did not return 0");
    // And in the background: the status says 0 only once an Init after the UnInit answered.
    expect(kelvix.setDelivery(1) == 0.0, "KELVIX_SET_DELIVERY(1) refused");
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    expect(eventually([&] { return kelvix.status() == 0.0; }), "the devices did not come up again");
    const std::vector<std::string> after = readLines(callLog());
    expect(!after.empty() && after.back() == "Init = 0", "the last SDK call is not the Init that answered 0");
    kelvix.free();
}

// Mode 1, then 0, then 1 again: no device ever gets an older frame after a newer one.
void modesInOrder(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    kelvix.mouseFrame(100);
    kelvix.keyboardFrame(100);
    expect(eventually([] { return !shownOn("mouse").empty(); }), "the mouse's frame was not sent");
    expect(kelvix.setDelivery(0) == 0.0, "KELVIX_SET_DELIVERY(0) refused");
    kelvix.mouseFrame(200);
    expect(kelvix.setDelivery(1) == 0.0, "KELVIX_SET_DELIVERY(1) refused");
    const std::uint64_t until = now() + 2500;  // long enough for the idle re-sends
    for (unsigned number = 101; now() < until; ++number) {
        kelvix.keyboardFrame(number);
        Sleep(15);
    }
    kelvix.free();
    expectNewestInOrder("mouse", 200);
}

// Nothing reaches the SDK after RAZER_FREE's UnInit: a re-send that falls due while UnInit runs
// does not go.
void nothingAfterUnInit(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    kelvix.keyboardFrame(1);
    kelvix.mouseFrame(1);
    Sleep(900);  // the idle re-sends fall due while UnInit takes its 300 ms
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    Sleep(1500);
    const std::vector<std::string> calls = readLines(callLog());
    const auto unInit = std::find(calls.begin(), calls.end(), "UnInit = 0");
    expect(unInit != calls.end(), "UnInit was not called");
    expect(unInit != calls.end() && unInit + 1 == calls.end(), "the SDK was called after UnInit");
}

// A new session starts empty: after RAZER_FREE and RAZER_INIT only frames displayed since are sent,
// and a device not displayed since says that none was.
void newSessionEmpty(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.startInBackground(), "the devices did not come up in the background");
    kelvix.mouseFrame(5);
    kelvix.keyboardFrame(5);
    expect(eventually([] { return !shownOn("mouse").empty() && !shownOn("keyboard").empty(); }), "the frames were not sent");
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    const std::size_t mouseFrames = shownOn("mouse").size();
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    expect(kelvix.deviceResult(1) == 1.0, "KELVIX_DEVICE_RESULT(1) is not 1 for a device not displayed since RAZER_INIT");
    const std::uint64_t until = now() + 2500;
    for (unsigned number = 6; now() < until; ++number) {
        kelvix.keyboardFrame(number);
        Sleep(15);
    }
    expect(shownOn("mouse").size() == mouseFrames, "the mouse's frame of the last session was sent again");
    expect(kelvix.deviceResult(1) == 1.0, "KELVIX_DEVICE_RESULT(1) is not 1 for a device not displayed since RAZER_INIT");
    kelvix.free();
}

// Every create refused with 5023: Kelvix recovers the service once a second, UnInit before each
// Init, and says its success once for the whole run.
void refusedForAWhile(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_PENDING, "RAZER_INIT did not return KELVIX_PENDING");
    const std::uint64_t start = now();
    const std::uint64_t until = start + 3500;
    for (unsigned number = 1; now() < until; ++number) {
        kelvix.keyboardFrame(number);
        Sleep(15);
    }
    expect(kelvix.status() == KELVIX_RZRESULT_NOT_VALID_STATE, "KELVIX_STATUS does not say the frames are refused");
    kelvix.free();
    const std::size_t inits = countCalls("Init = ");
    expect(inits >= 3, "the service was not recovered again and again: " + std::to_string(inits) + " Inits");
    expect(inits <= (now() - start) / 1000 + 2, std::to_string(inits) + " Inits: more than one a second");
    expectUnInitBeforeEachInit();
    expect(linesSaying("Chroma initialized sucessfully") == 1,
           "\"Chroma initialized sucessfully\" written " + std::to_string(linesSaying("Chroma initialized sucessfully")) +
               " times, not once for the run of recoveries");
    expect(linesSaying("RZRESULT_NOT_VALID_STATE") == 1, "the refusal was not said once for the run");
}

// No SDK at all: RAZER_INIT and the status say so at once, in the background too.
void noSdk(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    expect(kelvix.status() == KELVIX_SDK_NOT_LOADED, "KELVIX_STATUS does not say no SDK was loaded");
    kelvix.setDelivery(1);
    expect(kelvix.init() == KELVIX_SDK_NOT_LOADED, "RAZER_INIT does not say no SDK was loaded");
    kelvix.keyboardFrame(1);
    expect(kelvix.status() == KELVIX_SDK_NOT_LOADED, "KELVIX_STATUS does not say no SDK was loaded");
    expect(kelvix.free() == 1.0, "RAZER_FREE did not return 1");
}

// Every display waits 20 ms a call in the SDK: the game's frames go on, the newest reaches it.
void slowService(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    kelvix.init();
    for (unsigned number = 1; number <= 120; ++number) {
        kelvix.keyboardFrame(number);
        kelvix.mouseFrame(number);
        Sleep(16);
    }
    expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
    expectNewestInOrder("keyboard", 120);
    expectNewestInOrder("mouse", 120);
    expect(countCalls("CreateKeyboardEffect") < 120, "every frame was sent: none was replaced while the SDK was busy");
}

// Refused arguments change nothing; back to 0 sends what was pending, then displays send in the call.
void switchBack(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    const double refused[] = {2.0, 0.5, -1.0, std::nan(""), INFINITY, -INFINITY, 1e300, -0.5};
    for (const double mode : refused) expect(kelvix.setDelivery(mode) == -1.0, "a refused mode was taken: " + std::to_string(mode));
    expect(kelvix.init() == 0.0, "RAZER_INIT failed");
    kelvix.keyboardFrame(1);
    expect(countCalls("CreateKeyboardEffect") == 1, "mode 0 did not send in the display");
    expect(kelvix.deviceResult(0) == 0.0, "KELVIX_DEVICE_RESULT(0) is not 0 after a frame was taken");
    const double otherDevices[] = {4.0, -1.0, 0.5, std::nan(""), 1e300};
    for (const double device : otherDevices)
        expect(kelvix.deviceResult(device) == -1.0, "KELVIX_DEVICE_RESULT of no device: " + std::to_string(device));
    expect(kelvix.setDelivery(1) == 0.0, "KELVIX_SET_DELIVERY(1) refused");
    expect(kelvix.setDelivery(1) == 0.0, "KELVIX_SET_DELIVERY(1) refused the second time");
    for (unsigned number = 2; number <= 300; ++number) kelvix.keyboardFrame(number);
    expect(kelvix.setDelivery(0) == 0.0, "KELVIX_SET_DELIVERY(0) refused");
    expectNewestInOrder("keyboard", 300);
    const std::size_t sent = countCalls("CreateKeyboardEffect");
    kelvix.keyboardFrame(301);
    expect(countCalls("CreateKeyboardEffect") == sent + 1, "after the switch back the display did not send in the call");
    kelvix.free();
}

// A create refused with 1168 in the background: one line for the run, and the device's result.
void refusedOnce(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    kelvix.init();
    for (unsigned number = 1; number <= 100; ++number) {
        kelvix.keyboardFrame(number);
        Sleep(2);
    }
    expect(eventually([&] { return kelvix.deviceResult(0) == 1168.0; }), "KELVIX_DEVICE_RESULT(0) never became 1168");
    kelvix.free();
    expect(linesSaying("RZRESULT_NOT_FOUND") == 1,
           "RZRESULT_NOT_FOUND written " + std::to_string(linesSaying("RZRESULT_NOT_FOUND")) + " times, not once for the run");
}

// 50 times: load, background frames, RAZER_FREE, FreeLibrary: no thread left and no Kelvix loaded.
void unloadCycles(const std::string& dll) {
    const std::size_t threadsBefore = threadCount();
    for (unsigned cycle = 1; cycle <= 50 && failures.empty(); ++cycle) {
        Kelvix kelvix;
        expect(kelvix.load(dll), "kelvix.dll did not load");
        expect(kelvix.startInBackground(), "the devices did not come up in the background");
        for (unsigned number = 1; number <= 20; ++number) kelvix.keyboardFrame(cycle * 100 + number);
        expect(kelvix.free() == 0.0, "RAZER_FREE did not return 0");
        FreeLibrary(kelvix.module);
        expect(eventually([] { return !kelvixLoaded(); }), "kelvix.dll still loaded after cycle " + std::to_string(cycle));
        expect(eventually([&] { return threadCount() <= threadsBefore; }),
               "cycle " + std::to_string(cycle) + " left " + std::to_string(threadCount() - threadsBefore) + " threads");
        const std::vector<Shown> shown = shownOn("keyboard");
        expect(!shown.empty() && shown.back().number == cycle * 100 + 20,
               "cycle " + std::to_string(cycle) + "'s last frame did not reach the SDK before RAZER_FREE returned");
    }
}

// FreeLibrary without RAZER_FREE, frames pending: no crash; the sending thread keeps Kelvix loaded.
void unloadWithoutFree(const std::string& dll) {
    Kelvix kelvix;
    expect(kelvix.load(dll), "kelvix.dll did not load");
    kelvix.setDelivery(1);
    kelvix.init();
    for (unsigned number = 1; number <= 50; ++number) kelvix.keyboardFrame(number);
    FreeLibrary(kelvix.module);
    Sleep(1500);  // the thread goes on, inside Kelvix's code, re-sending
}

// A game whose engine DLL imports kelvix.dll and frees the SDK from a static destructor as the game
// ends, after the exit has ended Kelvix's sending thread (and, with render threads, while they
// display flat out): UnInit is called, and the game ends, every run. Its SDK (exit_sdk.cpp) keeps
// no lock, so that only Kelvix could hold the game up.
void engineExit(const std::string& dll) {
    const std::string here = folder();
    expect(CopyFileA(dll.c_str(), (here + "kelvix.dll").c_str(), FALSE) != 0, "kelvix.dll could not be copied");
    for (const std::string file : {"engine.dll", "engine_game.exe", "exit-sdk\\" KELVIX_SDK_LIBRARY}) {
        const std::string name = file.substr(file.find_last_of('\\') + 1);
        expect(CopyFileA((programFolder() + file).c_str(), (here + name).c_str(), FALSE) != 0, file + " could not be copied");
    }
    struct Run {
        const char* arguments;
        unsigned times;
    };
    const Run runs[] = {{"1 0", 5}, {"0 0", 5}, {"1 2", 25}, {"0 2", 25}};
    for (const Run& run : runs) {
        for (unsigned time = 1; time <= run.times && failures.empty(); ++time) {
            std::remove(callLog().c_str());
            const std::string what = std::string("the game (mode and render threads: ") + run.arguments + "), run " +
                                     std::to_string(time);
            const DWORD exitCode = runGame(here + "engine_game.exe " + run.arguments, 20000);
            expect(exitCode == 0, what + " did not end by itself, or failed: " + std::to_string(exitCode));
            expect(countCalls("UnInit") == 1, what + ": UnInit was called " + std::to_string(countCalls("UnInit")) + " times");
        }
    }
}

const Entry scenarios[] = {
    {"paced_newest_in_order", "", &pacedNewestInOrder, true},
    {"idle_resend", "", &idleResend, true},
    {"hung_create", "KELVIX_STANDIN_HANG_CREATE=2", &hungCreate},
    {"service_restarts", "KELVIX_STANDIN_RESTART_AFTER=5", &serviceRestarts, true},
    {"late_service", "KELVIX_STANDIN_LATE_MS=1500", &lateService, true},
    {"init_hangs", "KELVIX_STANDIN_INIT_HANG=1", &initHangs},
    {"slow_init", "KELVIX_STANDIN_INIT_MS=3000", &slowInit, true},
    {"free_during_slow_init", "KELVIX_STANDIN_INIT_MS=2500", &freeDuringSlowInit, true},
    {"display_after_free", "", &displayAfterFree},
    {"display_after_free_refused", "KELVIX_STANDIN_CREATE=5023", &displayAfterFree},
    {"slow_uninit", "KELVIX_STANDIN_UNINIT_MS=2500", &slowUnInit},
    {"modes_in_order", "", &modesInOrder},
    {"nothing_after_uninit", "KELVIX_STANDIN_UNINIT_MS=300", &nothingAfterUnInit},
    {"new_session_empty", "", &newSessionEmpty, true},
    {"refused_for_a_while", "KELVIX_STANDIN_CREATE=5023", &refusedForAWhile, true},
    {"no_sdk", "PATH=C:\\windows\\system32", &noSdk},
    {"slow_service", "KELVIX_STANDIN_CALL_MS=20", &slowService},
    {"switch_back", "", &switchBack},
    {"refused_once", "KELVIX_STANDIN_CREATE=1168", &refusedOnce},
    {"unload_cycles", "", &unloadCycles, true},
    {"unload_without_free", "", &unloadWithoutFree},
    {"engine_exit", "", &engineExit},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: delivery_scenarios KELVIX_DLL SCENARIO\n");
        return 2;
    }
    for (const Entry& entry : scenarios) {
        if (std::string(entry.name) != argv[2]) continue;
        std::remove(callLog().c_str());
        std::remove(frameLog().c_str());
        // Kelvix's lines, which share this program's C runtime, go to a file the scenario reads.
        if (std::freopen(consoleLog().c_str(), "w", stdout) == nullptr) return 2;
        _putenv(("KELVIX_STANDIN_LOG=" + callLog()).c_str());
        _putenv(("KELVIX_STANDIN_FRAMES=" + frameLog()).c_str());
        std::string environment = entry.environment;
        for (std::size_t start = 0; start < environment.size();) {
            std::size_t end = environment.find(' ', start);
            if (end == std::string::npos) end = environment.size();
            _putenv(environment.substr(start, end - start).c_str());
            start = end + 1;
        }
        const std::size_t threadsAtStart = threadCount();
        entry.run(argv[1]);
        std::fflush(stdout);
        const bool checkedBuild = std::string(argv[1]).find("checked") != std::string::npos;
        if (checkedBuild && entry.correct)
            for (const std::string& line : readLines(consoleLog()))
                expect(line.rfind("Kelvix check: ", 0) != 0, "the checked build named a correct game's mistake: " + line);
        // Under wine a process that ends while Kelvix's thread is still inside
        // FreeLibraryAndExitThread is now and then killed by a signal after all was done: a
        // scenario whose thread ends lets it finish leaving first (one that left a thread stuck
        // in the SDK on purpose ends beside it once this wait is over).
        eventually([&] { return threadCount() <= threadsAtStart; }, 2000);
        if (!failures.empty()) {
            std::fprintf(stderr, "%s failed:\n%s", entry.name, failures.c_str());
            ExitProcess(1);
        }
        std::fprintf(stderr, "%s: as promised\n", entry.name);
        // Ends as a game does, whatever threads still run.
        ExitProcess(0);
    }
    std::fprintf(stderr, "no scenario %s\n", argv[2]);
    return 2;
}
