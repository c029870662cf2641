// Catches what Kelvix writes on the process's standard output, line by line, without a file or a
// pipe: stdout points at a stream in memory while a capture lives (glibc lets a program set it).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace kelvix::testing {

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // The lines written since the last call.
    std::vector<std::string> newLines();

private:
    std::FILE* saved_;
    std::FILE* stream_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t taken_ = 0;
};

}  // namespace kelvix::testing
