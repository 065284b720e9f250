// SceneDocument: one scene file parsed and checked — the node entries and the timeline
// data, before any node exists. The format is described in docs/scene-files.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/Ease.h"
#include "base/Geometry.h"
#include "base/Value.h"

namespace pf {

// One node entry of a scene file, with only the properties the file sets.
struct SceneEntry {
  std::string cls;           // engine class ("Node", "Button", "File" …)
  std::string customClass;   // the game's class, when the entry names one
  std::string path;          // where the entry sits in its file, for messages
  std::string name;
  int tag = -1;
  int actionTag = -1;
  int z = 0;
  std::optional<Point> pos;
  std::optional<Point> anchor;
  std::optional<Point> scale;   // (sx, sy)
  std::optional<float> rotation;
  std::optional<Point> skew;    // degrees (x, y)
  std::optional<bool> visible;
  std::optional<Size> size;
  std::optional<int> opacity;
  std::optional<Rgb> color;
  ValueDict layout;
  std::optional<std::string> customProperty;
  std::string callbackType;   // "Click", "Touch" or "Event"; empty when none
  std::string callbackName;
  ValueDict props;
  std::string file;           // the embedded file of a "File" entry
  std::vector<SceneEntry> children;

  std::string readerKey;      // readerClass() + "Reader", the registry key

  // The custom class when set, else the engine class.
  const std::string& readerClass() const { return customClass.empty() ? cls : customClass; }
};

enum class TrackProp { Position, Scale, Rotation, Skew, Visible, Opacity, Color, Frame };

const char* trackPropName(TrackProp prop);

struct Keyframe {
  int frame = 0;
  // Position/scale/skew: (x, y); rotation and opacity: x; colour: (x, y, z) as r, g, b.
  float x = 0.f, y = 0.f, z = 0.f;
  bool on = false;      // visible
  std::string text;     // sprite frame name
  Ease ease = Ease::Linear;
  bool hold = false;    // "constant": keep this value until the next key
};

struct Track {
  int actionTag = -1;
  TrackProp prop = TrackProp::Position;
  std::vector<Keyframe> keys;   // ascending, distinct frames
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
  int duration = 0;   // last frame
  std::vector<AnimationInfo> animations;
  std::vector<Track> tracks;
  std::vector<FrameEvent> events;   // ascending by frame, file order within a frame

  const AnimationInfo* animation(const std::string& name) const;
};

struct SceneDocument {
  std::string file;
  SceneEntry root;
  bool hasTimeline = false;
  std::shared_ptr<const TimelineData> timeline;   // always set (empty when the file has none)

  // Parses and checks a whole document. On failure returns false with one message that
  // names the file, the entry and the problem.
  static bool parse(const std::string& text, const std::string& file, SceneDocument& out,
                    std::string& error);
};

// True for a name fragment that may go into a resource path built from a file's custom
// property: letters, digits, '_' and '/' only, not empty, not absolute, no empty segment
// (so no "..", no leading '/').
bool isSafeResourceName(const std::string& name);

}  // namespace pf
