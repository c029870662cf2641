// A plugin of a game that loads Kelvix from its own start-up and still calls it from its own
// DLL_PROCESS_DETACH as the process ends, after Kelvix's detach has run (the loader detaches
// Kelvix, loaded later, first). Every list grows past the slots it had and displays; after those
// late calls every heap of the process must still be whole. It says so on standard output:
//   "late calls: every heap whole", or what went wrong.
#include <windows.h>

#include <cstring>
#include <vector>

#include "kelvix.h"  // KELVIX_CALL

namespace {

using NoArguments = double(KELVIX_CALL*)();
using StaticColour = double(KELVIX_CALL*)(double red, double green, double blue, double priority);

constexpr const char* devices[] = {"KEYBOARD", "MOUSE", "MOUSEPAD", "HEADSET"};

HMODULE kelvixModule = nullptr;

// Written straight to the handle: the C runtime's streams may be gone by the time the plugin detaches.
void say(const char* line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "\n", 1, &written, nullptr);
}

template <class Procedure>
Procedure find(const char* device, const char* what) {
    char name[64] = {};
    std::strcat(std::strcat(name, device), what);
    const FARPROC found = GetProcAddress(kelvixModule, name);
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof found);
    if (found != nullptr) std::memcpy(&procedure, &found, sizeof procedure);
    return procedure;
}

// COUNT static effects on every device, then each displays; with END each list is emptied.
bool playFrame(int count, bool end) {
    for (const char* device : devices) {
        const auto add = find<StaticColour>(device, "_ADD_STATIC_EFFECT");
        const auto display = find<NoArguments>(device, "_DISPLAY_EFFECT");
        const auto effectEnd = find<NoArguments>(device, "_EFFECT_END");
        if (add == nullptr || display == nullptr || effectEnd == nullptr) return false;
        // Descending priorities: each effect goes in at the front, moving every listed one.
        for (int i = 0; i < count; ++i) add(10, 20, 30, count - i);
        display();
        if (end) effectEnd();
    }
    return true;
}

// False when a heap of the process reports damage.
bool heapsWhole() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (HANDLE heap : heaps)
        if (!HeapValidate(heap, 0, nullptr)) return false;
    return true;
}

void callLate() {
    // Said first, so that a late call that crashes (the loader swallows a fault in a detach) shows as
    // this line with no verdict after it.
    say("late calls: after Kelvix's detach");
    if (!heapsWhole()) {
        say("late calls: a heap was damaged before them");
        return;
    }
    // More effects than the lists had slots for at Kelvix's detach, displayed, ended, and again.
    const bool played = playFrame(100, true) && playFrame(40, false) && playFrame(3, true);
    say(!played ? "late calls: an export is missing"
                : heapsWhole() ? "late calls: every heap whole" : "late calls: a heap is damaged after them");
}

}  // namespace

extern "C" {

// Loads Kelvix from PATH, initialises it and leaves effects listed on every device, the lists
// grown past their first slots. Returns 1 when all that worked.
int KELVIX_CALL PLUGIN_START(const char* path) {
    kelvixModule = LoadLibraryA(path);
    if (kelvixModule == nullptr) return 0;
    const auto init = find<NoArguments>("RAZER", "_INIT");
    return init != nullptr && init() == 0.0 && playFrame(40, true) && playFrame(20, false) ? 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Only as the process ends: an unload by FreeLibrary is not what this plugin shows.
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr && kelvixModule != nullptr) callLate();
    return TRUE;
}

}  // extern "C"
