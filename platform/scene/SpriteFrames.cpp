/*
 * Reads sprite sheets from property lists into one table of frames looked up by name. addSheet
 * resolves the path, parses the frames into a local list, and only then takes the mutex to publish
 * them. Beside the frame table, a second map remembers which names each sheet brought, which is
 * what removeSheet walks. Both maps are guarded by the same mutex, which is not recursive, so
 * methods that lock must not be called while it is held.
 */
#include "scene/SpriteFrames.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/Trace.h"
#include "base/Value.h"
#include "files/Files.h"

namespace pf {

namespace {

// Reads numbers separated by ',' inside any nesting of braces; false unless exactly n.
bool readNumbers(const std::string& text, float* out, size_t n) {
    size_t count = 0;
    const char* p = text.c_str();
    int depth = 0;
    // Numbers and commas must alternate, and this flag says which is due. "{1,,2}" fails at the
    // second comma and "{1,2,}" at the final test. Braces only have to balance, so a bare "1,2"
    // also passes as a pair.
    bool expectNumber = true;
    while (*p) {
        char c = *p;
        // The cast matters: isspace is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
        } else if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            // Fails at once on a brace closed before it was opened; "}{" would otherwise end at
            // depth 0.
            if (--depth < 0) return false;
            ++p;
        } else if (c == ',') {
            if (expectNumber) return false;
            expectNumber = true;
            ++p;
        } else {
            // The count test comes before the write below and keeps it inside the caller's n
            // slots.
            if (!expectNumber || count >= n) return false;
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p || !std::isfinite(v)) return false;
            out[count++] = v;
            p = end;
            expectNumber = false;
        }
    }
    return depth == 0 && count == n && !expectNumber;
}

std::string folderOf(const std::string& path) {
    // Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and a
    // bare name gives "".
    size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

SpriteFrames& SpriteFrames::instance() {
    static SpriteFrames frames;
    return frames;
}

// The outputs are written only after the whole text has parsed, so a failure leaves them as they
// were.
bool SpriteFrames::parsePair(const std::string& text, float* a, float* b) {
    float v[2];
    if (!readNumbers(text, v, 2)) return false;
    *a = v[0];
    *b = v[1];
    return true;
}

bool SpriteFrames::parseRect(const std::string& text, Rect* out) {
    float v[4];
    if (!readNumbers(text, v, 4)) return false;
    // A negative position is accepted, a negative size is not.
    if (v[2] < 0 || v[3] < 0) return false;
    *out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool SpriteFrames::addSheet(const std::string& plist) {
    Files& files = Files::instance();
    std::string full = files.resolve(plist);
    if (full.empty()) {
        warn("res_missing", plist);
        return false;
    }
    // Keyed by the resolved path, so two spellings that resolve to the same file count as one
    // sheet. hasSheet locks the mutex itself, hence the call before the lock below.
    if (hasSheet(full)) return true;
    Value root;
    PlistStatus st = files.readPlist(full, root);
    if (st == PlistStatus::Missing) {
        warn("res_missing", plist);
        return false;
    }
    if (st != PlistStatus::Ok || root.type() != Value::Type::Dict) {
        warn("sheet_corrupt", plist);
        return false;
    }
    const ValueDict& dict = root.asDict();
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end() || framesIt->second.type() != Value::Type::Dict) {
        warn("sheet_corrupt", plist + ": no frames");
        return false;
    }
    std::string textureName;
    auto texIt = dict.find("texture");
    if (texIt != dict.end() && texIt->second.type() == Value::Type::String) {
        textureName = texIt->second.toString();
    } else {
        textureName = full;
        size_t dot = textureName.rfind('.');
        // Cuts the extension only if the last dot is in the file name: "/ui/a.plist" becomes
        // "/ui/a", while "/v1.2/sheet" stays whole because a slash follows its dot.
        if (dot != std::string::npos && textureName.find('/', dot) == std::string::npos) textureName.resize(dot);
        textureName += ".png";
    }
    std::string texture;
    if (!textureName.empty() && textureName[0] == '/') {
        // A picture that isn't found does not fail the sheet; its frames load with an empty
        // texture path.
        texture = files.exists(textureName) ? textureName : std::string();
    } else {
        std::string beside = folderOf(full) + textureName;
        texture = files.exists(beside) ? beside : files.resolve(textureName);
    }

    std::vector<SpriteFrame> loaded;
    for (const auto& [name, entry] : framesIt->second.asDict()) {
        if (entry.type() != Value::Type::Dict) {
            warn("sheet_frame", plist + ": " + name);
            continue;
        }
        const ValueDict& f = entry.asDict();
        SpriteFrame frame;
        frame.name = name;
        frame.texture = texture;
        auto field = [&](const char* key) -> const Value* {
            auto it = f.find(key);
            return it == f.end() ? nullptr : &it->second;
        };
        bool ok = true;
        const Value* rect = field("rect");
        // rect is the one required field. The others keep their defaults when absent, but a
        // malformed offset or sourceSize rejects the frame.
        ok = rect && parseRect(rect->toString(), &frame.rect);
        if (ok) {
            if (const Value* r = field("rotated")) frame.rotated = r->toBool();
            if (const Value* o = field("offset")) ok = parsePair(o->toString(), &frame.offset.x, &frame.offset.y);
        }
        if (ok) {
            frame.sourceSize = frame.rect.size;
            if (const Value* s = field("sourceSize")) {
                ok = parsePair(s->toString(), &frame.sourceSize.width, &frame.sourceSize.height) &&
                     frame.sourceSize.width >= 0 && frame.sourceSize.height >= 0;
            }
        }
        if (!ok) {
            warn("sheet_frame", plist + ": " + name);
            continue;
        }
        loaded.push_back(std::move(frame));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Makes the entry even if no frame was usable, so such a sheet counts as loaded and isn't read
    // again.
    std::vector<std::string>& names = sheets_[full];
    for (SpriteFrame& f : loaded) {
        // The name must be copied before the next line moves the frame away.
        names.push_back(f.name);
        frames_[f.name] = std::move(f);
    }
    return true;
}

void SpriteFrames::addFrame(const SpriteFrame& frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    // No sheet lists this frame, so removeSheet drops it only if a sheet holds the same name.
    frames_[frame.name] = frame;
}

const SpriteFrame* SpriteFrames::getFrame(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = frames_.find(name);
    // Map nodes stay where they are when other frames are inserted, so the address outlives the
    // lock.
    return it == frames_.end() ? nullptr : &it->second;
}

bool SpriteFrames::hasSheet(const std::string& plist) const {
    // An absolute path is taken as the key itself; other names are resolved first, before locking.
    std::string full = plist.empty() || plist[0] == '/' ? plist : Files::instance().resolve(plist);
    std::lock_guard<std::mutex> lock(mutex_);
    return sheets_.count(full) != 0;
}

void SpriteFrames::removeSheet(const std::string& plist) {
    std::string full = plist.empty() || plist[0] == '/' ? plist : Files::instance().resolve(plist);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = sheets_.find(full);
    if (it == sheets_.end()) return;
    for (const std::string& n : it->second) frames_.erase(n);
    sheets_.erase(it);
}

void SpriteFrames::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
    sheets_.clear();
}

size_t SpriteFrames::frameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
}

}  // namespace pf
