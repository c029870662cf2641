// POSIX: a shared object is not told that the process ends before its destructors run, so only
// Kelvix's own flag (and a test) says so.
#include "platform/process_end.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace kelvix::platform {
namespace {

std::atomic<bool> markedEnding{false};

void writeAll(const char* text, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t written = write(STDOUT_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

}  // namespace

bool processEnding() noexcept { return markedEnding.load(std::memory_order_relaxed); }

void markProcessEnding(bool ending) noexcept { markedEnding.store(ending, std::memory_order_relaxed); }

void writeLineWithoutLocks(const char* line) noexcept {
    writeAll(line, std::strlen(line));
    writeAll("\n", 1);
}

}  // namespace kelvix::platform
