// What the picture tests share: a scratch folder, running a program, reading a PNG back and
// finding the pixel at the middle of a cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board_layout.h"

namespace preview::testing {

// A PNG read back through libpng, as 0x00BBGGRR colours row after row.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The colour at the middle of PLACE.
    std::uint32_t middleOf(const CellPlace& place) const {
        return at(place.rect.x + place.rect.width / 2, place.rect.y + place.rect.height / 2);
    }
};

DecodedPng readPng(const std::filesystem::path& path);

struct CommandResult {
    int exitCode;
    std::string output;  // standard output and standard error
};

// Runs COMMAND through the shell.
CommandResult runCommand(const std::string& command);

// A test with a fresh folder of its own, removed afterwards.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a frame log of LINES (after its first line) to the folder and returns its path.
    std::filesystem::path writeLog(const std::string& name, const std::vector<std::string>& lines) const;

    std::filesystem::path folder;
};

// The place of a cell; fails the test when there is none.
const CellPlace& cellPlace(const standin::VirtualDevice& device, std::size_t row, std::size_t column);

std::string hexColour(std::uint32_t colour);

}  // namespace preview::testing
