// The stand-in carries the vendor SDK's file name, so a copy left beside a game by mistake takes
// the real SDK's place without a word, and the real devices stay dark. It says so once, as it is
// loaded, on standard error: the game's standard output stays the game's own.
// Only the stand-in library holds this file; the stand-in linked into tests stays quiet.
#include <cstdio>

namespace {

struct Announcement {
    Announcement() {
        std::fputs(
            "Kelvix SDK stand-in loaded: frames go to the virtual devices, not to real hardware, which stays dark\n",
            stderr);
        std::fflush(stderr);
    }
};

const Announcement announcement;

}  // namespace
