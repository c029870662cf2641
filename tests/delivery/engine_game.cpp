// The game around the engine's DLL: starts it and returns from main, ending the process with the
// render threads still displaying.
//   engine_game MODE RENDER_THREADS
#include <cstdlib>

extern "C" __declspec(dllimport) int EngineStart(int mode, int renderThreads);

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return EngineStart(std::atoi(argv[1]), std::atoi(argv[2]));
}
