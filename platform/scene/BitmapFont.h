// BitmapFont: a bitmap font described in the AngelCode text format (.fnt) we author:
//   info face="digits" size=32
//   common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1
//   page id=0 file="digits.png"
//   char id=48 x=0 y=0 width=20 height=28 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15
//   kerning first=49 second=48 amount=-2
// Other lines and keys are ignored. Loaded fonts are cached by full path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "base/Geometry.h"
#include "scene/FontLibrary.h"

namespace pf {

struct BitmapGlyph {
    Rect rect;  // in the page picture
    float xoffset = 0.f;
    float yoffset = 0.f;
    float xadvance = 0.f;
    int page = 0;
};

class BitmapFont final : public GlyphSource {
public:
    // The cached font of a .fnt found through the search paths; null with warn.res_missing
    // when missing, null with warn.fnt_corrupt when it has no common line or no glyphs.
    static BitmapFont* load(const std::string& fnt);
    static void clearCache();
    // Parses a description; false with *error when it is not usable.
    bool parse(const std::string& text, std::string* error);

    float lineHeight() const override { return lineHeight_; }
    float ascender() const override { return base_; }
    GlyphBox glyph(uint32_t codePoint) override;
    float kerning(uint32_t left, uint32_t right) override;

    bool hasGlyph(uint32_t codePoint) const { return glyphs_.count(codePoint) != 0; }
    const BitmapGlyph* glyphInfo(uint32_t codePoint) const;
    float size() const { return size_; }
    const std::string& face() const { return face_; }
    const std::map<int, std::string>& pages() const { return pages_; }

    BitmapFont() = default;

private:
    std::string face_;
    float size_ = 0.f;
    float lineHeight_ = 0.f;
    float base_ = 0.f;
    std::map<int, std::string> pages_;
    std::unordered_map<uint32_t, BitmapGlyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace pf
