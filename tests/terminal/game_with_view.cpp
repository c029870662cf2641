// A game that writes its own lines to the console between the frames the terminal view shows,
// as a game with the stand-in in preview mode does.
//   game_with_view LINES [--size-unknown]
// Writes "game line N" before each of the frames and "game done" after them; then, once a line
// comes on standard input, gives the terminal back and writes "game after the view".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "terminal_setup.h"
#include "terminal_view.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int gameLines = std::atoi(argv[1]);
    const bool sizeKnown = !(argc > 2 && std::string(argv[2]) == "--size-unknown");
    std::printf("game before the first frame\n");
    standin::TerminalView view(sizeKnown ? standin::terminalLines() : 0);
    standin::Board board;
    for (int frame = 0; frame < gameLines; ++frame) {
        std::printf("game line %d\n", frame);
        std::fflush(stdout);
        board.cells[standin::keyboardDevice.index][static_cast<std::size_t>(frame) % 132] = 0x0000FF00u;
        std::fputs(view.redraw(board, standin::keyboardDevice, frame * 40.0).c_str(), stdout);
        std::fflush(stdout);
    }
    std::printf("game done\n");
    std::fflush(stdout);
    while (std::getchar() != '\n') {
    }
    std::fputs(view.release().c_str(), stdout);
    std::printf("game after the view\n");
    return 0;
}
