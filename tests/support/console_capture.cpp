/*
 * Swaps stdout for a stream in memory, hands out what was added since the last reading, and puts
 * the old stdout back.
 */
#include "console_capture.h"

#include <cstdlib>

#include "fake_library.h"

namespace kelvix::testing {

ConsoleCapture::ConsoleCapture() : saved_(stdout), stream_(open_memstream(&buffer_, &size_)) {
    if (stream_ == nullptr) std::abort();
    stdout = stream_;
}

ConsoleCapture::~ConsoleCapture() {
    stdout = saved_;
    std::fclose(stream_);
    std::free(buffer_);
}

std::vector<std::string> ConsoleCapture::newLines() {
    // Only a flush brings buffer_ and size_ up to date.
    std::fflush(stream_);
    if (size_ == taken_) return {};
    const std::string text(buffer_ + taken_, size_ - taken_);
    taken_ = size_;
    return linesOf(text);
}

}  // namespace kelvix::testing
