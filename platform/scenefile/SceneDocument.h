// SceneDocument: one scene file parsed and checked — the node entries and the timeline
// data, before any node exists. The format is described in docs/scene-files.md.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/Ease.h"
#include "base/Geometry.h"
#include "base/Value.h"

namespace pf {

// The class properties of an entry ("props"): a read-only view of the object in the file,
// valid while its SceneDocument lives. Values keep their JSON types.
class SceneProps {
public:
    using Json = rapidjson::Value;
    SceneProps() = default;
    explicit SceneProps(const Json* object) : object_(object) {}
    bool empty() const { return object_ == nullptr || object_->MemberCount() == 0; }
    size_t size() const { return object_ == nullptr ? 0 : object_->MemberCount(); }
    // The value of `key`, or null.
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The value as the platform's values hold it (a missing key gives a null value).
    Value at(std::string_view key) const;

private:
    const Json* object_ = nullptr;
};

// One node entry of a scene file, with only the properties the file sets. Its texts are
// views into the SceneDocument it came from, valid while that document lives.
struct SceneEntry {
    std::string_view cls;          // engine class ("Node", "Button", "File" …)
    std::string_view customClass;  // the game's class, when the entry names one
    std::string_view path;         // where the entry sits in its file, for messages
    std::string_view name;
    int tag = -1;
    int actionTag = -1;
    int z = 0;
    std::optional<Point> pos;
    std::optional<Point> anchor;
    std::optional<Point> scale;  // (sx, sy)
    std::optional<float> rotation;
    std::optional<Point> skew;  // degrees (x, y)
    std::optional<bool> visible;
    std::optional<Size> size;
    std::optional<int> opacity;
    std::optional<Rgb> color;
    ValueDict layout;
    std::optional<std::string_view> customProperty;
    std::string_view callbackType;  // "Click", "Touch" or "Event"; empty when none
    std::string_view callbackName;
    SceneProps props;
    std::string_view file;  // the embedded file of a "File" entry
    std::vector<SceneEntry> children;

    std::string_view readerKey;  // readerClass() + "Reader", the registry key

    // The custom class when set, else the engine class.
    std::string_view readerClass() const { return customClass.empty() ? cls : customClass; }
};

enum class TrackProp { Position, Scale, Rotation, Skew, Visible, Opacity, Color, Frame };

const char* trackPropName(TrackProp prop);

struct Keyframe {
    int frame = 0;
    // Position/scale/skew: (x, y); rotation and opacity: x; colour: (x, y, z) as r, g, b.
    float x = 0.f, y = 0.f, z = 0.f;
    bool on = false;   // visible
    std::string text;  // sprite frame name
    Ease ease = Ease::Linear;
    bool hold = false;  // "constant": keep this value until the next key
};

struct Track {
    int actionTag = -1;
    TrackProp prop = TrackProp::Position;
    std::vector<Keyframe> keys;  // ascending, distinct frames
};

struct AnimationInfo {
    std::string name;
    int start = 0;
    int end = 0;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct TimelineData {
    std::string file;
    double fps = 60.0;
    int duration = 0;  // last frame
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;
    std::vector<FrameEvent> events;  // ascending by frame, file order within a frame

    const AnimationInfo* animation(const std::string& name) const;
};

// A parsed file keeps its text and the JSON made from it: the entries' texts and class
// properties are views into them rather than copies. Move-only, so the views stay valid.
struct SceneDocument {
    std::string file;
    SceneEntry root;
    bool hasTimeline = false;
    std::shared_ptr<const TimelineData> timeline;  // always set (empty when the file has none)

    SceneDocument();
    ~SceneDocument();
    SceneDocument(SceneDocument&&) noexcept;
    SceneDocument& operator=(SceneDocument&&) noexcept;
    SceneDocument(const SceneDocument&) = delete;
    SceneDocument& operator=(const SceneDocument&) = delete;

    // Parses and checks a whole document. On failure returns false with one message that
    // names the file, the entry and the problem. Text handed over whole is parsed where it
    // lies.
    static bool parse(const std::string& text, const std::string& file, SceneDocument& out, std::string& error);
    static bool parse(std::string&& text, const std::string& file, SceneDocument& out, std::string& error);

    struct Source;  // the text, the JSON and the texts made while parsing (entry paths, keys)
    std::unique_ptr<Source> source;
};

// True for a name fragment that may go into a resource path built from a file's custom
// property: letters, digits, '_' and '/' only, not empty, not absolute, no empty segment
// (so no "..", no leading '/').
bool isSafeResourceName(const std::string& name);

}  // namespace pf
