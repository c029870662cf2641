/*
 * Gives the picture tests their tools for making files, running programs and reading pictures
 * back. readPng and runCommand report trouble in their result, so callers check the error or exit
 * code before using the rest, while cellPlace fails the test itself.
 */
#include "picture_files.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace preview::testing {

DecodedPng readPng(const std::filesystem::path& path) {
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        decoded.error = path.string() + ": " + image.message;
        return decoded;
    }
    // Has libpng deliver three bytes a pixel whatever the file holds. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        decoded.error = path.string() + ": " + image.message;
        return decoded;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // Red goes into the lowest byte: FF 80 00 becomes 0x000080FF.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        decoded.pixels.push_back(std::uint32_t{rgb[i]} | (std::uint32_t{rgb[i + 1]} << 8) | (std::uint32_t{rgb[i + 2]} << 16));
    return decoded;
}

CommandResult runCommand(const std::string& command) {
    CommandResult result{-1, ""};
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) result.output.append(buffer, read);
    // The status is needed here, and release() keeps the smart pointer from closing the pipe a
    // second time.
    const int status = pclose(pipe.release());
    // A shell ended by a signal has no exit code and gives -1, like a pipe that could not be
    // opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void PictureTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("kelvix-preview-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void PictureTest::TearDown() {
    // A failed test leaves its folder behind, so its files can be looked at.
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

std::filesystem::path PictureTest::writeLog(const std::string& name, const std::vector<std::string>& lines) const {
    const std::filesystem::path path = folder / name;
    std::ofstream log(path);
    log << "kelvix frame log 1\n";
    for (const std::string& line : lines) log << line << "\n";
    return path;
}

const CellPlace& cellPlace(const standin::VirtualDevice& device, std::size_t row, std::size_t column) {
    const CellPlace* place = findCellPlace(device, row, column);
    if (place == nullptr) {
        ADD_FAILURE() << device.name << " has no cell (" << row << ", " << column << ")";
        // A reference has to refer to something, so the test goes on with the first cell after the
        // failure is recorded.
        return boardLayout().cells.front();
    }
    return *place;
}

std::string hexColour(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    return text;
}

}  // namespace preview::testing
