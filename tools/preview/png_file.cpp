#include "png_file.h"

#include <fstream>

// stb's PNG writer, compiled here alone. It writes the same bytes on every build: its own
// deflate (no zlib whose version could differ), its settings pinned below.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace preview {
namespace {

void appendBytes(void* context, void* data, int size) {
    if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string pngBytes(const RgbImage& image) {
    // The compression level and the filter choice decide the bytes; both are pinned, whatever
    // stb's defaults become.
    stbi_write_png_compression_level = 8;
    stbi_write_force_png_filter = -1;  // each row's filter chosen by stb's own integer rule
    std::string bytes;
    if (stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 3, image.pixels.data(),
                               image.width * 3) == 0)
        bytes.clear();
    return bytes;
}

std::string writePng(const std::string& path, const RgbImage& image) {
    const std::string bytes = pngBytes(image);
    if (bytes.empty()) return path + ": the picture could not be encoded";
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return path + ": cannot be written";
    return "";
}

}  // namespace preview
