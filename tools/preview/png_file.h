// PNG files through libpng.
#pragma once

#include <string>

#include "board_image.h"

namespace preview {

// Writes IMAGE to PATH; an empty result, or what went wrong.
std::string writePng(const std::string& path, const RgbImage& image);

}  // namespace preview
