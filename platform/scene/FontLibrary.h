// FontLibrary: TrueType faces found through fontconfig and measured with FreeType at a
// pixel size equal to the font size. Nothing is rasterised.
//
// A font name used by labels maps to an installed family and style. The mapping is a
// setting: the resource "fonts/fontmap.plist" (a dictionary: font name → {family, style};
// the key "*" sets the default) is read on first use, and setMapping() overrides it. A
// name that is itself a font file found through the search paths is used directly.
// Without any mapping a name gets "Noto Sans CJK JP" Regular (Bold when the name says
// "bold").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace pf {

// Horizontal metrics of one glyph, in pixels, y up from the baseline.
struct GlyphBox {
    float advance = 0.f;
    float left = 0.f;  // bearing x
    float top = 0.f;   // bearing y (top of the ink)
    float width = 0.f;
    float height = 0.f;
};

// What a text layout needs of a font: TrueType faces at one size and bitmap fonts alike.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual float lineHeight() const = 0;
    // Baseline distance below the top of a line.
    virtual float ascender() const = 0;
    virtual GlyphBox glyph(uint32_t codePoint) = 0;
    virtual float kerning(uint32_t left, uint32_t right) = 0;
};

struct FontSpec {
    std::string family;
    std::string style;  // "Regular", "Bold"
};

class FontLibrary final {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    void setMapping(const std::string& fontName, const FontSpec& face);
    void setDefault(const FontSpec& face);
    // Drops the mappings, the open faces and the cache, and reads the mapping file again on
    // next use.
    void reset();
    FontSpec mappingFor(const std::string& fontName);

    // The file and face index a font name resolves to; false with a message naming what is
    // missing (and the package to install) when fontconfig finds no such family.
    bool locate(const std::string& fontName, std::string* file, int* faceIndex, std::string* error);

    // The font at a pixel size, owned and cached by the library; null with *error set (and
    // warn.font_missing recorded once per name) when it cannot be opened.
    GlyphSource* font(const std::string& fontName, float pixelSize, std::string* error = nullptr);
    // Bumps whenever a font handed out before may no longer be the one a name gives (a
    // mapping set, the default changed, the library reset): a caller keeping a font from
    // font() keeps it while this stays the same.
    uint64_t generation() const { return generation_; }

private:
    FontLibrary();
    void loadMappingFile();
    void remember(const std::string& fontName, float pixelSize, GlyphSource* source);
    struct Face;
    struct Sized;
    void* library_ = nullptr;  // FT_Library
    bool mappingRead_ = false;
    uint64_t generation_ = 0;
    GlyphSource* last_ = nullptr;  // the font last handed out, for lastName_ at lastSize_
    std::string lastName_;
    float lastSize_ = 0.f;
    bool fontconfigUsed_ = false;
    FontSpec default_;
    std::map<std::string, FontSpec> mappings_;
    std::map<std::string, std::unique_ptr<Face>> faces_;   // by "file#index"
    std::map<std::string, std::unique_ptr<Sized>> sized_;  // by "name@size"
    std::map<std::string, std::string> failed_;            // name → error
};

}  // namespace pf
