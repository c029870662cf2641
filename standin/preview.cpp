/*
 * Keeps the latest colours of every virtual device in one board and passes each new frame to the
 * frame log, the device window and the terminal view. All of it hangs on a single Preview object,
 * built at first use. A frame is stored in the board before any view is called, so a view gets the
 * other devices' last colours along with the new ones.
 */
#include "preview.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frame_log.h"
#include "terminal/terminal_drawer.h"
#include "terminal/terminal_setup.h"
#include "window/device_window.h"

namespace standin {
namespace {

struct Preview {
    Board board;
    bool shownAny = false;
    std::chrono::steady_clock::time_point firstFrame;
    std::FILE* log = nullptr;
    std::unique_ptr<TerminalDrawer> terminal;  // when KELVIX_STANDIN_TERMINAL=1

    Preview() {
        const char* terminalSetting = std::getenv("KELVIX_STANDIN_TERMINAL");
        if (terminalSetting != nullptr && terminalSetting[0] == '1') {
            prepareTerminal();
            terminal = std::make_unique<TerminalDrawer>(terminalLines());
        }
        if (const char* path = std::getenv("KELVIX_STANDIN_FRAMES"); path != nullptr && path[0] != '\0') {
            log = std::fopen(path, "w");
            if (log != nullptr) std::fprintf(log, "%s\n", std::string(frameLogFirstLine).c_str());
        }
    }
};

Preview& preview() {
    // Built at the first call, which is when the environment is read; previewInit() does not come
    // through here, so that is usually the first frame.
    static Preview instance;
    return instance;
}

}  // namespace

void previewInit() { openDeviceWindow(); }

void previewUnInit() {
    closeDeviceWindow();
    Preview& p = preview();
    if (p.terminal != nullptr) p.terminal->stop();
}

void showFrame(const VirtualDevice& device, const std::vector<std::uint32_t>& cells) {
    Preview& p = preview();
    const auto now = std::chrono::steady_clock::now();
    // The first frame is the zero of the log's clock, so it is logged at 0 milliseconds.
    if (!p.shownAny) p.firstFrame = now;
    p.shownAny = true;
    const double milliseconds = std::chrono::duration<double, std::milli>(now - p.firstFrame).count();
    p.board.cells[device.index] = cells;
    if (p.log != nullptr) {
        std::fprintf(p.log, "%s\n", frameLogLine(milliseconds, device, cells).c_str());
        // Flushed line by line, so that a game that ends abruptly still leaves the frames logged
        // so far.
        std::fflush(p.log);
    }
    showOnDeviceWindow(p.board, device, milliseconds);
    if (p.terminal != nullptr) p.terminal->show(p.board, device, milliseconds);
}

void noteSdkReport(const std::string& brief) { noteOnDeviceWindow(brief); }

const Board& board() { return preview().board; }

}  // namespace standin
