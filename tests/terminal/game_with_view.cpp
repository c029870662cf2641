// A game that writes its own lines to the console between the frames the terminal view shows,
// as a game with the stand-in in preview mode does: the view drawn on its own thread, as the
// stand-in draws it.
//   game_with_view LINES [--size-unknown | --lines-on-stderr]
// Writes "game line N" before each of the frames and "game done" after them; then, once a line
// (or the end) comes on standard input, gives the terminal back and writes "game after the view".
// With --lines-on-stderr the game's lines go to standard error and it ends after "game done":
// a test that never reads the view's terminal sees whether the game is held up by it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "terminal/terminal_drawer.h"
#include "terminal/terminal_setup.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int gameLines = std::atoi(argv[1]);
    const std::string option = argc > 2 ? argv[2] : "";
    const bool sizeKnown = option != "--size-unknown";
    std::FILE* gameOutput = option == "--lines-on-stderr" ? stderr : stdout;
    std::fprintf(gameOutput, "game before the first frame\n");
    std::optional<standin::TerminalDrawer> view(std::in_place, sizeKnown ? standin::terminalLines() : 0);
    standin::Board board;
    for (int frame = 0; frame < gameLines; ++frame) {
        std::fprintf(gameOutput, "game line %d\n", frame);
        std::fflush(gameOutput);
        board.cells[standin::keyboardDevice.index][static_cast<std::size_t>(frame) % 132] = 0x0000FF00u;
        view->show(board, standin::keyboardDevice, frame * 40.0);
    }
    if (gameOutput == stderr) {
        std::fprintf(stderr, "game done\n");
        std::fflush(stderr);
        // The view's thread may be stuck writing to a terminal nobody reads: the process ends as it is.
        std::_Exit(0);
    }
    // A game's last frame lasts a while: the view's thread has begun by then, even on a loaded
    // machine. (A view stopped before its thread began does not wait for it, since a DllMain may
    // be what holds it back, and would draw nothing here.)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The last frame on the screen before the game says it is done.
    view->stop();
    std::printf("game done\n");
    std::fflush(stdout);
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
    view.reset();  // gives the terminal back
    std::printf("game after the view\n");
    return 0;
}
