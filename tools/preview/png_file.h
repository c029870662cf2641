// PNG files through stb's writer, the same bytes from the Linux and the Windows tools.
#pragma once

#include <string>

#include "board_image.h"

namespace preview {

// IMAGE encoded as a PNG file's bytes; empty when it cannot be.
std::string pngBytes(const RgbImage& image);

// Writes IMAGE to PATH; an empty result, or what went wrong.
std::string writePng(const std::string& path, const RgbImage& image);

}  // namespace preview
