// ImageAlpha: the alpha channel of a PNG picture, decoded in full, for callers that cut
// along a picture's opaque pixels (stencils) rather than draw it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width × height values, rows from the top

    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class ImageAlpha final {
public:
    // Decodes the PNG at fullPath (a path already resolved through the search paths). False,
    // leaving *out untouched, when the file is missing, not a PNG or cut short.
    static bool read(const std::string& fullPath, AlphaImage* out);
};

}  // namespace pf
