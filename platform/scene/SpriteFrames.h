// SpriteFrames: the named frames of our sprite sheets.
//
// A sheet is an XML property list whose root dictionary holds:
//   texture  (string, optional)  the sheet picture; relative to the sheet's folder first,
//                                then through the search paths; default: the sheet's name
//                                with ".png" in place of ".plist"
//   frames   (dict)              frame name → frame dictionary:
//     rect        "{{x,y},{w,h}}"  the frame's area in the sheet, unrotated width/height
//     rotated     <true/>|<false/> stored turned 90° clockwise (the sheet area is h × w)
//     offset      "{x,y}"          centre of the trimmed area against the source's centre
//     sourceSize  "{w,h}"          the untrimmed size; default: the rect's size
// Numbers may be integers or decimals. A frame with a malformed field is skipped with
// warn.sheet_frame; the other frames still load.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace pf {

struct SpriteFrame {
    std::string name;
    std::string texture;  // resolved full path of the sheet picture ("" when unresolved)
    Rect rect;
    bool rotated = false;
    Point offset;
    Size sourceSize;
};

class SpriteFrames final {
public:
    static SpriteFrames& instance();

    // Loads every frame of the sheet (a later sheet's frame replaces an earlier one of the
    // same name). False with warn.res_missing when the file is missing, false when it is
    // damaged or has no frames dictionary. Loading the same sheet again is a no-op.
    bool addSheet(const std::string& plist);
    void addFrame(const SpriteFrame& frame);
    // Null when unknown. The pointer stays valid until the frame is removed or replaced.
    const SpriteFrame* getFrame(const std::string& name) const;
    bool has(const std::string& name) const { return getFrame(name) != nullptr; }
    bool hasSheet(const std::string& plist) const;
    void removeSheet(const std::string& plist);
    void removeAll();
    size_t frameCount() const;

    // Parses "{{x,y},{w,h}}", "{x,y}" (blanks allowed); false when malformed.
    static bool parseRect(const std::string& text, Rect* out);
    static bool parsePair(const std::string& text, float* a, float* b);

private:
    SpriteFrames() = default;
    mutable std::mutex mutex_;
    std::map<std::string, SpriteFrame> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet → its frame names
};

}  // namespace pf
