// TextLayout: places a UTF-8 text in lines with a glyph source — breaks at "\n", at any
// CJK or kana character, or else at spaces — and gives the lines, each letter's cell and
// the text's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace pf {

class GlyphSource;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    // Width and height of a fixed text box; width 0 = no wrapping, height 0 = as tall as the
    // lines need.
    Size box;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineHeight = 0.f;  // 0: the font's own
    float outline = 0.f;     // added on each side of a free size
};

struct TextLetter {
    uint32_t codePoint = 0;
    int line = -1;  // -1 for "\n" and for blanks dropped at a wrap
    Rect cell;      // pen advance × line height, in the text's own space (y up)
};

struct TextLine {
    std::string text;  // UTF-8, without the blanks dropped at a wrap
    float width = 0.f;
    Point origin;      // pen start on the baseline
    Rect box;          // the line's cell: width × line height
    size_t first = 0;  // letter range [first, end)
    size_t end = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::vector<TextLetter> letters;  // one per code point, "\n" included
    Size size;
    float lineHeight = 0.f;
};

class TextLayout final {
public:
    static TextLayoutResult layout(const std::string& text, GlyphSource* font, const TextStyle& style);

    // Code points of a UTF-8 text; a malformed sequence counts as one U+FFFD per byte.
    static std::vector<uint32_t> decode(const std::string& utf8);
    static std::string encode(uint32_t codePoint);
    static std::string encode(const std::vector<uint32_t>& codePoints, size_t from, size_t to);
    // CJK ideographs, kana, CJK punctuation and full-width forms: a line may break on
    // either side of them.
    static bool breaksAround(uint32_t codePoint);
    static bool isBlank(uint32_t codePoint) { return codePoint == ' ' || codePoint == '\t' || codePoint == 0x3000; }
};

}  // namespace pf
