// Shows FRAMES frames of the keyboard and the mouse on the SDK stand-in, as Kelvix hands them over
// (create, set, delete), with no call log, frame log or view asked for, and measures the bytes in
// use in the process's heaps: an hour's preview must not grow the game's process. The stand-in
// keeps what its logs and views need, which does not grow with the frames.
//   standin_frames STANDIN_DLL FRAMES
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "heap_bytes.h"
#include "loaded_library.h"

namespace kelvix::testing {
namespace {

struct EffectId {
    unsigned char bytes[16];
};
using NoArguments = std::int32_t(__cdecl*)();
using Create = std::int32_t(__cdecl*)(std::int32_t type, void* cells, EffectId* id);
using Hand = std::int32_t(__cdecl*)(EffectId id);

// Growth the heaps may show over all the frames after the first ones: their own bookkeeping, not a
// copy of a frame (528 bytes of keyboard) per frame.
constexpr std::int64_t growthLimit = 64 * 1024;
constexpr int settlingFrames = 1000;

int run(const std::string& path, int frames) {
    const LoadedLibrary standin(path);
    const auto init = standin.find<NoArguments>("Init");
    const auto unInit = standin.find<NoArguments>("UnInit");
    const auto keyboard = standin.find<Create>("CreateKeyboardEffect");
    const auto mouse = standin.find<Create>("CreateMouseEffect");
    const auto set = standin.find<Hand>("SetEffect");
    const auto remove = standin.find<Hand>("DeleteEffect");
    if (!standin.loaded() || init == nullptr || unInit == nullptr || keyboard == nullptr || mouse == nullptr ||
        set == nullptr || remove == nullptr || init() != 0) {
        std::printf("%s: not a working stand-in\n", path.c_str());
        return 1;
    }
    std::array<std::uint32_t, 132> keyboardCells{};
    std::array<std::uint32_t, 63> mouseCells{};
    std::uint64_t settled = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == settlingFrames) settled = heapBytesInUse();
        keyboardCells[static_cast<std::size_t>(frame) % keyboardCells.size()] = static_cast<std::uint32_t>(frame);
        mouseCells[static_cast<std::size_t>(frame) % mouseCells.size()] = static_cast<std::uint32_t>(frame);
        for (const auto& [create, cells, type] : {std::tuple{keyboard, static_cast<void*>(keyboardCells.data()), 2},
                                                  std::tuple{mouse, static_cast<void*>(mouseCells.data()), 8}}) {
            EffectId id{};
            if (create(type, cells, &id) != 0 || set(id) != 0 || remove(id) != 0) {
                std::printf("frame %d: the stand-in refused it\n", frame);
                return 1;
            }
        }
    }
    const std::int64_t growth = static_cast<std::int64_t>(heapBytesInUse()) - static_cast<std::int64_t>(settled);
    unInit();
    std::printf("the heaps grew by %lld bytes over %d frames of the keyboard and the mouse\n",
                static_cast<long long>(growth), frames - settlingFrames);
    if (growth > growthLimit) {
        std::printf("more than %lld: the stand-in keeps something of every frame\n", static_cast<long long>(growthLimit));
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kelvix::testing

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: standin_frames STANDIN_DLL FRAMES\n");
        return 2;
    }
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (frames <= 1000 || frames > 10000000) {
        std::printf("FRAMES must be above 1000\n");
        return 2;
    }
    return kelvix::testing::run(argv[1], static_cast<int>(frames));
}
