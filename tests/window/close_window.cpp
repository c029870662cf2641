// Closes the stand-in's window as a player would, with the close message its title bar's close
// box sends, and waits until it is gone.
//   close_window   exit code 0 once the window was found and is gone, 1 otherwise (20 s at most)
#include <windows.h>

namespace {

HWND findDeviceWindow() { return FindWindowA(nullptr, "Kelvix virtual devices"); }

}  // namespace

int main() {
    HWND window = nullptr;
    for (int waited = 0; waited < 1000 && (window = findDeviceWindow()) == nullptr; ++waited) Sleep(10);
    if (window == nullptr) return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 1000; ++waited) {
        if (findDeviceWindow() == nullptr) return 0;
        Sleep(10);
    }
    return 1;
}
