// ImageInfo: the pixel size of a picture file, read from its PNG or JPEG header only, so
// layout uses the real sizes without decoding anything.
#pragma once

#include <string>

#include "base/Geometry.h"

namespace pf {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

class ImageInfo final {
public:
    // Parses the header bytes of a picture; false when they are neither PNG nor JPEG or are
    // cut short.
    static bool parse(const std::string& bytes, ImageHeader* out);
    // Resolves name through the search paths and reads its header. Results are cached per
    // full path and refreshed when the file changes. False (and no warning) when the file
    // is missing or not a picture; the callers decide what a missing picture means.
    static bool sizeOf(const std::string& name, Size* out, std::string* fullPath = nullptr);
    static void clearCache();
};

}  // namespace pf
