/*
 * Decodes the whole file to 8-bit RGBA with libpng and keeps each pixel's fourth byte, filling
 * *out only after everything has succeeded.
 */
#include "scene/ImageAlpha.h"

#include <png.h>

namespace pf {

bool ImageAlpha::read(const std::string& fullPath, AlphaImage* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, fullPath.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    AlphaImage img;
    img.width = static_cast<int>(image.width);
    img.height = static_cast<int>(image.height);
    img.alpha.resize(static_cast<size_t>(img.width) * img.height);
    // Pixel i starts at byte 4i, so pixel 2's alpha is byte 11.
    for (size_t i = 0; i < img.alpha.size(); ++i) img.alpha[i] = pixels[i * 4 + 3];
    *out = std::move(img);
    return true;
}

}  // namespace pf
