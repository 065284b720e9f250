/*
 * Turns the text of a .fnt description into lookup tables for glyphs, pages and kerning, and
 * answers glyph queries from them. load() resolves the name to a full path, looks in a
 * mutex-guarded cache, and on a miss reads the file and has parse() fill a new font, which the
 * cache then owns. parse() goes line by line: fields() cuts a line into a tag and string pairs,
 * and number() converts the values that are needed.
 */
#include "scene/BitmapFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>

#include "base/Trace.h"
#include "files/Files.h"

namespace pf {

namespace {

// Splits `key=value key="quoted value"` pairs after the line's tag.
std::map<std::string, std::string> fields(const std::string& line, std::string* tag) {
    // For `char id=48 x=0` the tag is "char" and the map holds id → "48" and x → "0". A key
    // without '=' gets an empty value, and a repeated key keeps its last one.
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t t = i;
    while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    *tag = line.substr(t, i - t);
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t k = i;
        while (i < n && line[i] != '=' && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::string key = line.substr(k, i - k);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line as its value.
                if (close == std::string::npos) close = n;
                value = line.substr(i + 1, close - i - 1);
                i = close < n ? close + 1 : n;
            } else {
                size_t v = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
                value = line.substr(v, i - v);
            }
        }
        // A stray '=' gives an empty key, which is dropped; its value has been consumed, so the
        // loop still moves forward.
        if (!key.empty()) out[key] = value;
    }
    return out;
}

bool number(const std::map<std::string, std::string>& f, const char* key, float* out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // The whole value must be a finite number: "32px", an empty string and "inf" all fail. On
    // failure *out is left alone, so callers keep the default they set beforehand.
    if (end == it->second.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::unique_ptr<BitmapFont>>& cache() {
    static std::map<std::string, std::unique_ptr<BitmapFont>> c;
    return c;
}

}  // namespace

bool BitmapFont::parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    bool common = false;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag;
        auto f = fields(line, &tag);
        if (tag == "info") {
            face_ = f.count("face") ? f["face"] : "";
            number(f, "size", &size_);
            // The sign is dropped, so size=-32 is stored as 32.
            size_ = std::fabs(size_);
        } else if (tag == "common") {
            if (!number(f, "lineHeight", &lineHeight_) || lineHeight_ <= 0.f) {
                if (error) *error = "line " + std::to_string(lineNo) + ": common needs a positive lineHeight";
                return false;
            }
            // Without a base the baseline sits at the bottom of the line.
            if (!number(f, "base", &base_)) base_ = lineHeight_;
            common = true;
        } else if (tag == "page") {
            float id = 0;
            number(f, "id", &id);
            pages_[static_cast<int>(id)] = f.count("file") ? f["file"] : "";
        } else if (tag == "char") {
            float id, x = 0, y = 0, w = 0, h = 0, page = 0;
            BitmapGlyph g;
            // The id must be a Unicode code point, at most 0x10FFFF. Such values are far below
            // 2^24, so a float holds them exactly. One bad char line rejects the whole font,
            // whereas a bad kerning line is just skipped.
            if (!number(f, "id", &id) || id < 0 || id > 0x10FFFF || !number(f, "xadvance", &g.xadvance)) {
                if (error) *error = "line " + std::to_string(lineNo) + ": char needs id and xadvance";
                return false;
            }
            number(f, "x", &x);
            number(f, "y", &y);
            number(f, "width", &w);
            number(f, "height", &h);
            number(f, "xoffset", &g.xoffset);
            number(f, "yoffset", &g.yoffset);
            number(f, "page", &page);
            g.rect = Rect(x, y, std::max(0.f, w), std::max(0.f, h));
            g.page = static_cast<int>(page);
            glyphs_[static_cast<uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            float a, b, amount;
            // The pair is packed into one key, the left code point in the upper 32 bits: first=49
            // second=48 gives (49 << 32) | 48. kerning() must build its key the same way.
            if (number(f, "first", &a) && number(f, "second", &b) && number(f, "amount", &amount) && a >= 0 && b >= 0)
                kernings_[(uint64_t(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b)] = amount;
        }
    }
    // Checked after the loop, so the common line may stand anywhere in the text.
    if (!common) {
        if (error) *error = "no common line";
        return false;
    }
    if (glyphs_.empty()) {
        if (error) *error = "no glyphs";
        return false;
    }
    return true;
}

BitmapFont* BitmapFont::load(const std::string& fnt) {
    std::string full = Files::instance().resolve(fnt);
    if (full.empty()) {
        warn("res_missing", fnt);
        return nullptr;
    }
    {
        // The lock covers only the lookup and is released before the file is read and parsed.
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = cache().find(full);
        if (it != cache().end()) return it->second.get();
    }
    std::string text;
    if (Files::instance().readFile(full, text) != ReadStatus::Ok) {
        warn("res_missing", fnt);
        return nullptr;
    }
    auto font = std::make_unique<BitmapFont>();
    std::string error;
    // A font that fails to parse is destroyed here and not cached, so a later call tries the file
    // again.
    if (!font->parse(text, &error)) {
        warn("fnt_corrupt", fnt + ": " + error);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(cacheMutex());
    // Taken before the move, which leaves font empty.
    BitmapFont* out = font.get();
    cache()[full] = std::move(font);
    return out;
}

void BitmapFont::clearCache() {
    // Destroys the cached fonts, so pointers that load() returned earlier must not be used
    // afterwards.
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache().clear();
}

const BitmapGlyph* BitmapFont::glyphInfo(uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

GlyphBox BitmapFont::glyph(uint32_t cp) {
    GlyphBox box;
    const BitmapGlyph* g = glyphInfo(cp);
    if (!g) return box;
    box.advance = g->xadvance;
    box.left = g->xoffset;
    // yoffset counts down from the top of the line, while top counts up from the baseline: base 29
    // and yoffset 4 give 25.
    box.top = base_ - g->yoffset;
    box.width = g->rect.size.width;
    box.height = g->rect.size.height;
    return box;
}

float BitmapFont::kerning(uint32_t left, uint32_t right) {
    // Order matters: the pair (49, 48) says nothing about (48, 49), and an unlisted pair gets 0.
    auto it = kernings_.find((uint64_t(left) << 32) | right);
    return it == kernings_.end() ? 0.f : it->second;
}

}  // namespace pf
