/*
 * Breaks UTF-8 text into lines and gives each line and letter a position. layout decodes the text,
 * splits it at newlines, wraps each paragraph to the box width, and hands the raw lines to place,
 * which sizes the result and aligns them. Code point indices tie the steps together: a letter has
 * the same index in the decoded text, the line ranges and the result. Heights run upward, so the
 * first line has the largest y.
 */
#include "scene/TextLayout.h"

#include <algorithm>
#include <span>

#include "scene/FontLibrary.h"

namespace pf {

std::vector<uint32_t> TextLayout::decode(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        // The lead byte gives the sequence length; 0 marks a byte that can't start one, such as a
        // stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // Smallest value allowed for each length, indexed by length. It refuses overlong forms: C0
        // 80 decodes to 0, below the 0x80 a two-byte form needs.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just one byte, so valid text after a damaged sequence survives: E2 41 42 gives
            // U+FFFD, then "AB".
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(len);
        }
    }
    return out;
}

namespace {

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string TextLayout::encode(uint32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}

std::string TextLayout::encode(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string out;
    to = std::min(to, cps.size());
    // Testing after the clamp also keeps to - from from wrapping around.
    if (from >= to) return out;
    out.reserve((to - from) * 3);
    for (size_t i = from; i < to; ++i) appendUtf8(out, cps[i]);
    return out;
}

// Next to these characters a line may break without a blank, on either side.
bool TextLayout::breaksAround(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

namespace {

// Letters between end and next are blanks dropped at a wrap.
struct RawLine {
    size_t first, end;  // letters shown on the line
    size_t next;        // where the following line starts
    float width;
};

// Sizes the result, places its lines by the alignment and the letters on them.
void place(TextLayoutResult& r, std::span<const RawLine> raw, const std::vector<uint32_t>& cps, GlyphSource* font,
           const TextStyle& style) {
    const float lh = r.lineHeight;
    float widest = 0.f;
    for (const RawLine& l : raw) widest = std::max(widest, l.width);
    const float pad = std::max(0.f, style.outline);
    const float textH = lh * static_cast<float>(raw.size());
    // An unset box side takes the measured size plus the outline on both sides: text 20 wide with
    // outline 2 gives 24.
    r.size.width = style.box.width > 0.f ? style.box.width : widest + 2 * pad;
    r.size.height = style.box.height > 0.f ? style.box.height : textH + 2 * pad;

    float top = r.size.height - pad;
    if (style.vAlign == VAlign::Bottom)
        top = textH + pad;
    else if (style.vAlign == VAlign::Center)
        top = (r.size.height + textH) * 0.5f;
    const float fontLine = font ? font->lineHeight() : lh;
    const float asc = font ? font->ascender() : lh;
    const float baselineDrop = asc + (lh - fontLine) * 0.5f;

    r.lines.reserve(raw.size());
    for (size_t n = 0; n < raw.size(); ++n) {
        const RawLine& l = raw[n];
        TextLine line;
        line.first = l.first;
        line.end = l.end;
        line.width = l.width;
        line.text = TextLayout::encode(cps, l.first, l.end);
        float x = pad;
        if (style.hAlign == HAlign::Right)
            x = r.size.width - pad - l.width;
        else if (style.hAlign == HAlign::Center)
            x = (r.size.width - l.width) * 0.5f;
        float lineTop = top - lh * static_cast<float>(n);
        line.origin = Point(x, lineTop - baselineDrop);
        line.box = Rect(x, lineTop - lh, l.width, lh);
        float pen = x;
        uint32_t prev = 0;
        for (size_t j = l.first; j < l.end; ++j) {
            float adv = font ? font->glyph(cps[j]).advance + (prev ? font->kerning(prev, cps[j]) : 0.f) : 0.f;
            // Newlines and dropped blanks belong to no line, so their letters keep the default
            // line and cell.
            r.letters[j].line = static_cast<int>(n);
            r.letters[j].cell = Rect(pen, lineTop - lh, adv, lh);
            pen += adv;
            prev = cps[j];
        }
        r.lines.push_back(std::move(line));
    }
}

}  // namespace

namespace {}  // namespace

TextLayoutResult TextLayout::layout(const std::string& text, GlyphSource* font, const TextStyle& style) {
    TextLayoutResult r;
    // Without a font every advance is 0, so only newlines split the text.
    const float lh = style.lineHeight > 0.f ? style.lineHeight : (font ? font->lineHeight() : 0.f);
    r.lineHeight = lh;
    // An empty text is one empty line. Widgets lay their text out empty while they are
    // being set up, so that case skips the decoding and the line breaking.
    if (text.empty()) {
        const RawLine empty[] = {{0, 0, 0, 0.f}};
        place(r, empty, {}, font, style);
        return r;
    }
    std::vector<uint32_t> cps = decode(text);
    r.letters.resize(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) r.letters[i].codePoint = cps[i];
    const float maxWidth = style.box.width;

    std::vector<RawLine> raw;
    raw.reserve(1);
    size_t start = 0;
    // The <= gives a text ending in a newline its last, empty line: for "a\n" start reaches 2, the
    // size, and runs once more.
    while (start <= cps.size()) {
        size_t paraEnd = start;
        while (paraEnd < cps.size() && cps[paraEnd] != '\n') ++paraEnd;
        size_t i = start;
        // Runs at least once so that an empty paragraph still produces a line.
        do {
            // One line from i within [i, paraEnd).
            size_t lineStart = i;
            float x = 0.f;
            uint32_t prev = 0;
            size_t breakAt = 0;  // index a new line may start at (0 = none yet)
            size_t next = paraEnd;
            size_t k = lineStart;
            for (; k < paraEnd; ++k) {
                uint32_t c = cps[k];
                float adv = 0.f;
                if (font) {
                    adv = font->glyph(c).advance + (prev ? font->kerning(prev, c) : 0.f);
                }
                if (k > lineStart && !isBlank(c) && (isBlank(prev) || breaksAround(prev) || breaksAround(c)))
                    breakAt = k;
                // Blanks never cause a wrap; they may hang over the edge. With advances of 10 and
                // a box of 40, "ab cd" overflows at "d" (50), goes back to the break before "c",
                // and trims the blank, leaving "ab" and "cd". Without a break point the word is
                // split at k, which lies past lineStart, so each line takes at least one letter.
                if (maxWidth > 0.f && k > lineStart && !isBlank(c) && x + adv > maxWidth + 0.01f) {
                    next = breakAt > lineStart ? breakAt : k;
                    break;
                }
                x += adv;
                prev = c;
            }
            if (k >= paraEnd) next = paraEnd;
            // Blanks at a wrap are dropped: trim them off the end of the line.
            size_t end = next;
            while (end > lineStart && next < paraEnd && isBlank(cps[end - 1])) --end;
            // Measured again because x may include letters that moved to the next line and trimmed
            // blanks.
            float width = 0.f;
            uint32_t p2 = 0;
            for (size_t j = lineStart; j < end; ++j) {
                width += font ? font->glyph(cps[j]).advance + (p2 ? font->kerning(p2, cps[j]) : 0.f) : 0.f;
                p2 = cps[j];
            }
            raw.push_back({lineStart, end, next, width});
            i = next;
        } while (i < paraEnd);
        start = paraEnd + 1;
    }

    place(r, raw, cps, font, style);
    return r;
}

}  // namespace pf
