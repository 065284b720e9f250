/*
 * Resolves a font name to a file, opens it and hands out a sized source of metrics, caching at
 * each stage. font() tries the last answer, then the sized_ cache, then the recorded failures, and
 * only then calls locate(), which takes a direct file or asks fontconfig for the mapped family.
 * Sources at different sizes share one face, so each must make its own size active before
 * measuring. Setting a mapping or default drops the affected sources and raises the generation, so
 * callers know to ask again. No lock guards this state, so calls must not overlap across threads.
 */
#include "scene/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "base/Trace.h"
#include "base/Value.h"
#include "files/Files.h"

namespace pf {

namespace {

constexpr const char* kDefaultFamily = "Noto Sans CJK JP";
constexpr const char* kPackageHint = "install the Debian package fonts-noto-cjk";

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool looksLikeFontFile(const std::string& name) {
    std::string l = lower(name);
    auto ends = [&](const char* suffix) {
        size_t n = std::char_traits<char>::length(suffix);
        return l.size() >= n && l.compare(l.size() - n, n, suffix) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc") || ends(".otc");
}

}  // namespace

// Owns one open FreeType face, shared by the Sized entries made from the same file and index, so
// it must outlive them all.
struct FontLibrary::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

struct FontLibrary::Sized final : public GlyphSource {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    float line = 0.f;
    float asc = 0.f;
    bool kern = false;
    std::unordered_map<uint32_t, GlyphBox> glyphs;
    std::unordered_map<uint64_t, float> kerns;

    ~Sized() override {
        if (size) FT_Done_Size(size);
    }
    float lineHeight() const override { return line; }
    float ascender() const override { return asc; }
    GlyphBox glyph(uint32_t cp) override {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        GlyphBox box;
        // The face may have another source's size active, and FT_Load_Glyph scales by whichever is
        // active.
        FT_Activate_Size(size);
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            const FT_GlyphSlot g = face->glyph;
            // FreeType reports 26.6 fixed point, so an advance of 640 becomes 10 pixels.
            box.advance = static_cast<float>(g->advance.x) / 64.f;
            box.left = static_cast<float>(g->metrics.horiBearingX) / 64.f;
            box.top = static_cast<float>(g->metrics.horiBearingY) / 64.f;
            box.width = static_cast<float>(g->metrics.width) / 64.f;
            box.height = static_cast<float>(g->metrics.height) / 64.f;
        }
        // A glyph that failed to load is stored too, as an all-zero box, and is not tried again.
        glyphs.emplace(cp, box);
        return box;
    }
    float kerning(uint32_t left, uint32_t right) override {
        if (!kern) return 0.f;
        // Both code points fit in one key, left in the high half: 0x41 then 0x56 gives
        // 0x4100000056, distinct from the pair reversed.
        uint64_t key = (uint64_t(left) << 32) | right;
        auto it = kerns.find(key);
        if (it != kerns.end()) return it->second;
        FT_Activate_Size(size);
        FT_Vector delta{0, 0};
        float k = 0.f;
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                           &delta) == 0)
            k = static_cast<float>(delta.x) / 64.f;
        kerns.emplace(key, k);
        return k;
    }
};

void FontLibrary::remember(const std::string& fontName, float pixelSize, GlyphSource* source) {
    last_ = source;
    lastName_ = fontName;
    lastSize_ = pixelSize;
}

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
    default_ = FontSpec{kDefaultFamily, "Regular"};
}

FontLibrary::~FontLibrary() {
    // Sizes go before faces and faces before the library: FT_Done_Face frees a face's remaining
    // sizes, so ~Sized running later would release them twice.
    sized_.clear();
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    // Releases fontconfig's configuration and caches, which it otherwise keeps to the end.
    if (fontconfigUsed_) FcFini();
}

void FontLibrary::setMapping(const std::string& fontName, const FontSpec& face) {
    loadMappingFile();
    mappings_[fontName] = face;
    failed_.erase(fontName);
    ++generation_;
    // last_ may point at one of the sources erased below, so it is cleared whatever name it
    // belongs to.
    last_ = nullptr;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (it->first.compare(0, fontName.size() + 1, fontName + "@") == 0)
            it = sized_.erase(it);
        else
            ++it;
    }
}

void FontLibrary::setDefault(const FontSpec& face) {
    // The file has to be read before the assignment; a lazy read afterwards would let its "*"
    // entry replace the default set here.
    loadMappingFile();
    default_ = face;
    // Any cached name may have come from the default, so all sources and failures go; open faces
    // stay, being keyed by file and not by name.
    sized_.clear();
    failed_.clear();
    ++generation_;
    last_ = nullptr;
}

void FontLibrary::reset() {
    sized_.clear();
    faces_.clear();
    mappings_.clear();
    failed_.clear();
    default_ = FontSpec{kDefaultFamily, "Regular"};
    mappingRead_ = false;
    ++generation_;
    last_ = nullptr;
}

void FontLibrary::loadMappingFile() {
    if (mappingRead_) return;
    // Set before reading, so a missing or malformed file is not tried again until reset().
    mappingRead_ = true;
    std::string path = Files::instance().resolve("fonts/fontmap.plist");
    if (path.empty()) return;
    Value root;
    if (Files::instance().readPlist(path, root) != PlistStatus::Ok || root.type() != Value::Type::Dict) {
        warn("font_map", "fonts/fontmap.plist is not a dictionary of fonts");
        return;
    }
    for (const auto& [name, entry] : root.asDict()) {
        if (entry.type() != Value::Type::Dict) continue;
        const ValueDict& d = entry.asDict();
        FontSpec face;
        auto f = d.find("family");
        auto s = d.find("style");
        face.family = f != d.end() ? f->second.toString() : kDefaultFamily;
        face.style = s != d.end() ? s->second.toString() : "Regular";
        if (name == "*")
            default_ = face;
        else
            mappings_.emplace(name, face);
    }
}

FontSpec FontLibrary::mappingFor(const std::string& fontName) {
    loadMappingFile();
    auto it = mappings_.find(fontName);
    if (it != mappings_.end()) return it->second;
    FontSpec face = default_;
    // Only unmapped names get this: "Title-BOLD" takes the default family with style Bold, while a
    // mapped name keeps its style as given.
    if (lower(fontName).find("bold") != std::string::npos) face.style = "Bold";
    return face;
}

bool FontLibrary::locate(const std::string& fontName, std::string* file, int* faceIndex, std::string* error) {
    // A file name that does not resolve falls through and is looked up like any other font name.
    if (looksLikeFontFile(fontName)) {
        std::string direct = Files::instance().resolve(fontName);
        if (!direct.empty()) {
            *file = direct;
            *faceIndex = 0;
            return true;
        }
    }
    FontSpec face = mappingFor(fontName);
    bool found = false;
    if (FcInit()) {
        fontconfigUsed_ = true;
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
        if (!face.style.empty())
            FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(face.style.c_str()));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        if (match) {
            FcChar8* fam = nullptr;
            FcChar8* path = nullptr;
            FcChar8* style = nullptr;
            int index = 0;
            // fontconfig always answers with something; only the asked family and style count.
            bool familyOk = false;
            // A font may list several family names, so any one that equals the request, ignoring
            // case, is enough; the style test works alike, and an empty style accepts any.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
                if (lower(reinterpret_cast<const char*>(fam)) == lower(face.family)) familyOk = true;
            bool styleOk = face.style.empty();
            for (int i = 0; !styleOk && FcPatternGetString(match, FC_STYLE, i, &style) == FcResultMatch; ++i)
                if (lower(reinterpret_cast<const char*>(style)) == lower(face.style)) styleOk = true;
            if (familyOk && styleOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                *file = reinterpret_cast<const char*>(path);
                *faceIndex = index;
                found = true;
            }
            // The strings read above belong to match, so the path has to be copied into *file
            // before this.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    if (!found && error)
        *error = "font \"" + fontName + "\" needs \"" + face.family + "\" " + face.style +
                 ", which is not installed (" + kPackageHint + ")";
    return found;
}

GlyphSource* FontLibrary::font(const std::string& fontName, float pixelSize, std::string* error) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(pixelSize > 0.f) || !std::isfinite(pixelSize)) {
        if (error) *error = "font size must be positive";
        return nullptr;
    }
    // Rows of a list ask for the same few fonts over and over: the last one found is kept.
    if (last_ != nullptr && pixelSize == lastSize_ && fontName == lastName_) return last_;
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "@%.3f", static_cast<double>(pixelSize));
    std::string key = fontName + sizeText;
    auto it = sized_.find(key);
    if (it != sized_.end()) {
        remember(fontName, pixelSize, it->second.get());
        return it->second.get();
    }
    auto bad = failed_.find(fontName);
    if (bad != failed_.end()) {
        if (error) *error = bad->second;
        return nullptr;
    }
    auto fail = [&](const std::string& why) -> GlyphSource* {
        failed_[fontName] = why;
        warn("font_missing", why);
        log(LogLevel::Error, "font", why);
        if (error) *error = why;
        return nullptr;
    };
    if (!library_) return fail("FreeType could not start");
    std::string file;
    int index = 0;
    std::string why;
    if (!locate(fontName, &file, &index, &why)) return fail(why);
    std::string faceKey = file + "#" + std::to_string(index);
    auto fit = faces_.find(faceKey);
    if (fit == faces_.end()) {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), index, &face->face) != 0)
            return fail("cannot open font file " + file + " (" + kPackageHint + ")");
        fit = faces_.emplace(faceKey, std::move(face)).first;
    }
    auto sized = std::make_unique<Sized>();
    sized->face = fit->second->face;
    // FT_Set_Char_Size changes the active size, so the new one must be activated first. At 72 dpi
    // a point is a pixel: 12.5 becomes 800 in 26.6 units.
    if (FT_New_Size(sized->face, &sized->size) != 0 || FT_Activate_Size(sized->size) != 0 ||
        FT_Set_Char_Size(sized->face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.f)), 72, 72) != 0)
        return fail("cannot size font " + file);
    const FT_Size_Metrics& m = sized->face->size->metrics;
    sized->line = static_cast<float>(m.height) / 64.f;
    sized->asc = static_cast<float>(m.ascender) / 64.f;
    sized->kern = FT_HAS_KERNING(sized->face);
    // Taken before the move, which leaves sized null. The library keeps ownership; the pointer
    // dies with its sized_ entry, which generation() signals.
    GlyphSource* out = sized.get();
    sized_.emplace(key, std::move(sized));
    remember(fontName, pixelSize, out);
    return out;
}

}  // namespace pf
