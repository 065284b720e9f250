/*
 * Loads a skeleton's JSON description and runs one clock per track against the durations found
 * there. init fills the bounds, skins and durations, and setSkin and setAnimation accept names
 * only from those tables. onEnter schedules the frame update, update moves the track times, and
 * the track queries read them. A track number that was never used reads like an emptied track: no
 * name, no loop, time 0.
 */
#include "scene/Skeleton.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

#include "base/Trace.h"
#include "files/Files.h"

namespace pf {

namespace {

// Whatever the data parser does, the caller's numeric locale is the same afterwards.
class NumericLocaleGuard {
public:
    NumericLocaleGuard() {
        // With a null locale, setlocale only reports the current one. Its string may be
        // overwritten by a later setlocale call, so the text is copied.
        const char* now = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = now ? now : "C";
    }
    // Runs on each way out of init after the guard is made, the early failures included.
    ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

bool finite(const rapidjson::Value& v) {
    // The type test must come first: GetDouble may only be asked of a number.
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

}  // namespace

bool Skeleton::init(const std::string& json, const std::string& atlas, float scale) {
    if (!Node::init()) return false;
    if (!Files::instance().exists(atlas)) {
        warn("res_missing", atlas);
        return false;
    }
    std::string text;
    if (Files::instance().readFile(json, text) != ReadStatus::Ok) {
        warn("res_missing", json);
        return false;
    }
    NumericLocaleGuard guard;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());  // locale-independent number parsing
    // Warns and yields false, so each failed check below is a single return.
    auto bad = [&](const std::string& why) {
        warn("skeleton_file", json + ": " + why);
        return false;
    };
    if (doc.HasParseError() || !doc.IsObject()) return bad("not valid JSON");
    auto b = doc.FindMember("bounds");
    if (b == doc.MemberEnd() || !b->value.IsArray() || b->value.Size() != 4)
        return bad("\"bounds\" must be [x, y, w, h]");
    for (const auto& n : b->value.GetArray())
        if (!finite(n)) return bad("\"bounds\" must be [x, y, w, h]");
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives.
    if (!(scale > 0) || !std::isfinite(scale)) return bad("scale must be positive");
    // The scale is baked in once here: [-50, 0, 100, 200] at scale 0.5 is kept as (-25, 0, 50,
    // 100).
    bounds_ = Rect(b->value[0].GetFloat() * scale, b->value[1].GetFloat() * scale, b->value[2].GetFloat() * scale,
                   b->value[3].GetFloat() * scale);
    auto skins = doc.FindMember("skins");
    if (skins != doc.MemberEnd()) {
        if (!skins->value.IsArray()) return bad("\"skins\" must be a list of names");
        for (const auto& s : skins->value.GetArray()) {
            if (!s.IsString()) return bad("\"skins\" must be a list of names");
            skins_.emplace_back(s.GetString(), s.GetStringLength());
        }
    }
    // Guarantees at least one skin, so front() below is valid. The first listed skin is the
    // initial one.
    if (skins_.empty()) skins_.push_back("default");
    skin_ = skins_.front();
    auto anims = doc.FindMember("animations");
    if (anims != doc.MemberEnd()) {
        if (!anims->value.IsObject()) return bad("\"animations\" must be an object");
        for (const auto& m : anims->value.GetObject()) {
            auto d = m.value.IsObject() ? m.value.FindMember("duration") : m.value.MemberEnd();
            if (!m.value.IsObject() || d == m.value.MemberEnd() || !finite(d->value) || d->value.GetDouble() < 0)
                return bad(std::string("animation \"") + m.name.GetString() + "\" needs a duration");
            // A name that occurs twice keeps the duration read last.
            durations_[std::string(m.name.GetString(), m.name.GetStringLength())] = d->value.GetFloat();
        }
    }
    file_ = json;
    return true;
}

bool Skeleton::setSkin(const std::string& name) {
    if (std::find(skins_.begin(), skins_.end(), name) == skins_.end()) {
        warn("skeleton_skin", file_ + ": no skin \"" + name + "\"");
        return false;
    }
    skin_ = name;
    Trace::instance().record("skeleton.skin", name);
    return true;
}

bool Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    // The empty name skips the lookup because it is the request to empty the track.
    if (!name.empty() && !hasAnimation(name)) {
        warn("skeleton_anim", file_ + ": no animation \"" + name + "\"");
        return false;
    }
    // Creates the track on first use. Setting the name already playing starts it again from 0.
    TrackState& t = tracks_[track];
    t.name = name;
    t.loop = !name.empty() && loop;
    t.time = 0;
    Trace::instance().record("skeleton.anim",
                             "track=" + std::to_string(track) + " name=\"" + name + "\"" + (t.loop ? " loop" : ""));
    return true;
}

std::string Skeleton::animation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? "" : it->second.name;
}

bool Skeleton::isLooping(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.loop;
}

float Skeleton::trackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0.f : static_cast<float>(it->second.time);
}

float Skeleton::animationDuration(const std::string& name) const {
    auto it = durations_.find(name);
    return it == durations_.end() ? 0.f : it->second;
}

// The small tolerance absorbs rounding in the summed frame times: with a duration of 1, a time of
// 0.9999995 counts as complete. An animation of zero duration is complete as soon as it is set.
bool Skeleton::isComplete(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.name.empty() || it->second.loop) return false;
    return it->second.time >= animationDuration(it->second.name) - 1e-6;
}

Rect Skeleton::skeletonBoundingBox() const {
    // The node has no content size of its own, so its space starts at the skeleton's origin.
    return localTransform().apply(bounds_);
}

void Skeleton::onEnter() {
    Node::onEnter();
    scheduleFrameUpdate();
}

void Skeleton::update(float dt) {
    for (auto& [track, t] : tracks_) {
        if (t.name.empty()) continue;
        float d = animationDuration(t.name);
        t.time += dt;
        // d > 0 keeps fmod from dividing by zero, which would make the time NaN; a loop of zero
        // duration is held at 0 below instead. Otherwise the overshoot carries over: time 0.9 plus
        // dt 0.3 with duration 1 gives 0.2.
        if (t.loop && d > 0) {
            t.time = std::fmod(t.time, d);
        } else if (t.time > d) {
            t.time = d;  // holds its last pose
        }
    }
}

// Only track 0 is reported, whatever plays on the others.
std::string Skeleton::describe() const {
    return Node::describe() + " skeleton=\"" + file_ + "\" anim=\"" + animation(0) + "\"";
}

}  // namespace pf
