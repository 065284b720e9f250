/*
 * Cuts packed colour numbers into channels, as bytes or as fractions of 255; bits above the lowest
 * 24 are ignored. For example, 0xFF8000 gives 255, 128 and 0.
 */
#include "Core/UtilColor.h"

namespace {
uint8_t channel(int rgb, int shift) {
    return static_cast<uint8_t>((static_cast<unsigned>(rgb) >> shift) & 0xFFu);
}
}  // namespace

pf::Rgb UtilColor::getColorForHex(int rgb) {
    return {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)};
}

pf::Rgba UtilColor::getColorForHex(int rgb, unsigned char alpha) {
    return {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha};
}

pf::RgbaF UtilColor::getColor4fForHex(int rgb, float alpha) {
    return {channel(rgb, 16) / 255.0f, channel(rgb, 8) / 255.0f, channel(rgb, 0) / 255.0f, alpha / 255.0f};
}
