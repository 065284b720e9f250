#pragma once
// Colours from 0xRRGGBB numbers (red in bits 16-23, green 8-15, blue 0-7).

#include "base/Geometry.h"

class UtilColor final {
public:
    UtilColor() = delete;

    static pf::Rgb getColorForHex(int rgb);
    static pf::Rgba getColorForHex(int rgb, unsigned char alpha);
    // The alpha is given on the 0 to 255 scale, like the channels.
    static pf::RgbaF getColor4fForHex(int rgb, float alpha);
};
