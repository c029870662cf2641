// A game as most are built: a GUI program with no console, lighting the devices through
// kelvix.dll, loaded and called as a game loads and calls it. With the stand-in beside it, the
// stand-in's window shows what it plays.
//   window_game FOLDER FRAMES [--no-free] [--init-twice] [--again N]... [PAUSE...]
// plays FRAMES frames on all four devices, 10 ms apart, each frame's values made from its number.
// After each frame numbered in a PAUSE it writes FOLDER/shown-N and waits for FOLDER/go-N, so
// that a test can look at the window; after each frame N of an --again, it calls RAZER_FREE and
// RAZER_INIT, as a game does that sets its lighting up anew; --init-twice calls RAZER_INIT a
// second time at the start, which the real SDK may refuse. It ends with RAZER_FREE unless told
// --no-free, and prints one line a call of those two, a line a frame and a last line, which a
// test compares.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using Export0 = double(__cdecl*)();
using Export2 = double(__cdecl*)(double, double);
using Export3 = double(__cdecl*)(double, double, double);
using Export4 = double(__cdecl*)(double, double, double, double);
using Export5 = double(__cdecl*)(double, double, double, double, double);

HMODULE kelvix = nullptr;

template <typename Procedure>
Procedure find(const char* name) {
    const FARPROC address = GetProcAddress(kelvix, name);
    if (address == nullptr) {
        std::printf("kelvix.dll has no %s\n", name);
        std::exit(3);
    }
    return reinterpret_cast<Procedure>(reinterpret_cast<void*>(address));
}

double call(const char* name) { return find<Export0>(name)(); }
void call(const char* name, double a, double b) { find<Export2>(name)(a, b); }
void call(const char* name, double a, double b, double c) { find<Export3>(name)(a, b, c); }
void call(const char* name, double a, double b, double c, double d) { find<Export4>(name)(a, b, c, d); }
void call(const char* name, double a, double b, double c, double d, double e) {
    find<Export5>(name)(a, b, c, d, e);
}

void display(const char* device) {
    call((std::string(device) + "_DISPLAY_EFFECT").c_str());
    call((std::string(device) + "_EFFECT_END").c_str());
}

// Frame N: a red disc on black (odd frames) or a fade to white (even ones), with the health bar
// over it, a cooldown down the numpad's last column, W A S D in blue and Q, the ability's key, in
// white on every other frame; the mouse in its health colour; the mousepad's bar over one colour;
// the headset in another. Neighbouring frames differ on every device.
void playFrame(int n) {
    const double step = n % 2 == 1 ? 20 + n % 10 : n % 10;  // a red disc, then a fade to white
    const double health = (n * 37) % 101;
    call("KEYBOARD_ADD_DEATH_ANIMATION_EFFECT", step, 0);
    call("KEYBOARD_ADD_HEALTHBAR_EFFECT", health, 100, 1);
    call("KEYBOARD_ADD_COOLDOWN_EFFECT", (n * 29) % 100, 100, 4, 2);
    for (const char key : {'W', 'A', 'S', 'D'}) call("KEYBOARD_ADD_KEY_EFFECT", key, 0, 0, 255, 3);
    if (n % 2 == 0) call("KEYBOARD_ADD_KEY_EFFECT", 'Q', 255, 255, 255, 3);
    display("KEYBOARD");
    call("MOUSE_ADD_HEALTHBAR_EFFECT", 100 - health, 100, 0);
    display("MOUSE");
    call("MOUSEPAD_ADD_STATIC_EFFECT", (n * 50) % 256, 40, 200, 0);
    call("MOUSEPAD_ADD_HEALTHBAR_EFFECT", health, 100, 1);
    display("MOUSEPAD");
    call("HEADSET_ADD_STATIC_EFFECT", 250, (n * 80) % 256, 10 + n, 0);
    display("HEADSET");
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Tells the test that frame N is shown and waits for it to look, at most two minutes.
void pause(const std::string& folder, int n) {
    const std::string shown = folder + "\\shown-" + std::to_string(n);
    if (std::FILE* file = std::fopen(shown.c_str(), "w")) std::fclose(file);
    const std::string go = folder + "\\go-" + std::to_string(n);
    for (int waited = 0; waited < 6000 && !exists(go); ++waited) Sleep(20);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string folder = argv[1];
    const int frames = std::atoi(argv[2]);
    bool freeAtEnd = true;
    bool initTwice = false;
    std::set<int> pauses;
    std::set<int> again;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-free") freeAtEnd = false;
        else if (std::string(argv[i]) == "--init-twice") initTwice = true;
        else if (std::string(argv[i]) == "--again" && i + 1 < argc) again.insert(std::atoi(argv[++i]));
        else pauses.insert(std::atoi(argv[i]));
    }
    kelvix = LoadLibraryA("kelvix.dll");
    if (kelvix == nullptr) {
        std::printf("kelvix.dll could not be loaded\n");
        return 3;
    }
    std::printf("RAZER_INIT = %g\n", call("RAZER_INIT"));
    if (initTwice) std::printf("RAZER_INIT = %g\n", call("RAZER_INIT"));
    std::fflush(stdout);
    for (int n = 1; n <= frames; ++n) {
        playFrame(n);
        std::printf("frame %d\n", n);
        std::fflush(stdout);
        if (pauses.count(n) != 0) pause(folder, n);
        else Sleep(10);
        if (again.count(n) != 0) {
            std::printf("RAZER_FREE = %g\n", call("RAZER_FREE"));
            std::printf("RAZER_INIT = %g\n", call("RAZER_INIT"));
            std::fflush(stdout);
        }
    }
    if (freeAtEnd) std::printf("RAZER_FREE = %g\n", call("RAZER_FREE"));
    std::printf("played %d frames\n", frames);
    return 0;
}
