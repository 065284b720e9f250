/*
 * Turns elapsed time into a frame position and writes the keyframed values at that position onto
 * the nodes under the target. The play commands set a range and a position; advance then moves the
 * position, applies it, and fires the events passed and the end callbacks. Nodes are looked up by
 * tag at each apply, so nodes added or removed between steps are picked up. A callback may issue a
 * new command or detach the timeline: each command and stop bump gen_, and a step that finds its
 * number outdated does no more work.
 */
#include "scenefile/Timeline.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>
#include <vector>

#include "base/Trace.h"
#include "scene/FrameDisplay.h"
#include "scene/Node.h"

namespace pf {

namespace {

// Frame positions are sums of dt × fps; snapping keeps 60 steps of 1/60 s on frame 60.
constexpr double kFrameEps = 1e-6;
// A step that spans many loops (a long hitch) replays at most this many passes.
constexpr int kMaxWrapsPerStep = 64;

double snap(double f) {
    double r = std::round(f);
    return std::fabs(f - r) < kFrameEps ? r : f;
}

// Clamps before the cast, because converting a float outside the range of uint8_t is undefined;
// 260 becomes 255.
uint8_t toByte(float v) {
    float r = std::round(v);
    return static_cast<uint8_t>(std::clamp(r, 0.f, 255.f));
}

// Pre-order over the subtree; the first node with a tag wins, so an outer file's node beats
// an embedded file's node that happens to carry the same tag. The walk ends once every
// tag the tracks need has its node (a timeline runs every frame on large screens).
bool collectTags(Node* node, const std::vector<int>& wanted, std::unordered_map<int, Node*>& out) {
    int tag = node->actionTag();
    // A node tagged -1 is never collected, so a track that names -1 drives nothing.
    if (tag != -1 && std::find(wanted.begin(), wanted.end(), tag) != wanted.end()) {
        out.emplace(tag, node);
        if (out.size() == wanted.size()) return true;
    }
    for (Node* child : node->children())
        if (collectTags(child, wanted, out)) return true;
    return false;
}

// Needs at least one key, with the keys in rising frame order. Before the first key and after the
// last one the nearest key's value holds. With keys at 10 and 20, frame 15 gives lin 0.5, which
// the ease of the earlier key then bends.
void applyTrack(const Track& track, Node* node, double frame) {
    const auto& keys = track.keys;
    const Keyframe* a = &keys.front();
    const Keyframe* b = nullptr;
    float t = 0.f;
    if (frame <= keys.front().frame) {
        a = &keys.front();
    } else if (frame >= keys.back().frame) {
        a = &keys.back();
    } else {
        // Finds the first key strictly after the frame. The two tests above rule out both ends of
        // the list, so it and it - 1 are valid, and b->frame is greater than a->frame, so the
        // division below never has a zero divisor.
        auto it =
            std::upper_bound(keys.begin(), keys.end(), frame, [](double f, const Keyframe& k) { return f < k.frame; });
        b = &*it;
        a = &*(it - 1);
        if (a->hold) {
            // Without b, lerp returns the value of a unchanged until the next key is reached.
            b = nullptr;
        } else {
            float lin = static_cast<float>((frame - a->frame) / (b->frame - a->frame));
            t = easeValue(a->ease, lin);
        }
    }
    // The arguments are evaluated before lerp tests b, so each call must guard its own read of b.
    auto lerp = [&](float x0, float x1) { return b ? x0 + (x1 - x0) * t : x0; };
    switch (track.prop) {
        case TrackProp::Position:
            node->setPosition(Point(lerp(a->x, b ? b->x : 0), lerp(a->y, b ? b->y : 0)));
            break;
        case TrackProp::Scale:
            node->setScale(lerp(a->x, b ? b->x : 0), lerp(a->y, b ? b->y : 0));
            break;
        case TrackProp::Rotation:
            node->setRotation(lerp(a->x, b ? b->x : 0));
            break;
        case TrackProp::Skew:
            node->setSkew(lerp(a->x, b ? b->x : 0), lerp(a->y, b ? b->y : 0));
            break;
        case TrackProp::Visible:
            // Switches are not blended: the earlier key's state stays until the next key's frame.
            node->setVisible(a->on);
            break;
        case TrackProp::Opacity:
            node->setOpacity(toByte(lerp(a->x, b ? b->x : 0)));
            break;
        case TrackProp::Color:
            node->setColor(Rgb(toByte(lerp(a->x, b ? b->x : 0)), toByte(lerp(a->y, b ? b->y : 0)),
                               toByte(lerp(a->z, b ? b->z : 0))));
            break;
        case TrackProp::Frame:
            if (auto* display = dynamic_cast<FrameDisplay*>(node)) {
                // The name is compared first, so a frame already shown is not set again on every
                // step.
                if (display->shownFrame() != a->text && !display->showFrame(a->text))
                    warn("timeline_frame", "unknown sprite frame \"" + a->text + "\"");
            }
            break;
    }
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    auto* t = new (std::nothrow) Timeline(std::move(data));
    if (!t) return nullptr;
    t->autoRelease();
    return t;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    // Until a play command sets a range it is the whole timeline, so resume on a new timeline
    // plays from 0 to the last frame.
    end_ = data_->duration;
    for (const Track& t : data_->tracks)
        if (std::find(tags_.begin(), tags_.end(), t.actionTag) == tags_.end()) tags_.push_back(t.actionTag);
}

// The copy shares the data and takes the callbacks, but not the position, range or playing state;
// it needs its own play command.
Action* Timeline::clone() const {
    auto* copy = Timeline::create(data_);
    if (copy) {
        copy->onEvent_ = onEvent_;
        copy->onEnd_ = onEnd_;
    }
    return copy;
}

void Timeline::setAnimationEndCallback(const std::string& name, EndFn fn) {
    if (fn)
        onEnd_[name] = std::move(fn);
    else
        onEnd_.erase(name);
}

int Timeline::currentFrame() const {
    return static_cast<int>(std::floor(snap(pos_)));
}

void Timeline::start(Node* target) {
    Action::start(target);
    // A play issued before the timeline ran shows its frame as soon as it has a node.
    if (playing_) apply(pos_);
}

void Timeline::stop() {
    playing_ = false;
    ++gen_;
    Action::stop();
}

void Timeline::beginPlay(int start, int end, bool loop) {
    // Clamped first, then ordered: with a duration of 100, the range 150 to 20 becomes 100 to 20
    // and then 20 to 100.
    start = std::clamp(start, 0, data_->duration);
    end = std::clamp(end, 0, data_->duration);
    if (start > end) std::swap(start, end);
    ++gen_;
    start_ = start;
    end_ = end;
    loop_ = loop;
    pos_ = start;
    playing_ = true;
    includeStart_ = true;
    if (target_) apply(pos_);
}

void Timeline::playFrom(int frame, bool loop) {
    beginPlay(frame, data_->duration, loop);
}

void Timeline::playRange(int start, int end, bool loop) {
    beginPlay(start, end, loop);
}

bool Timeline::playAnimation(const std::string& name, bool loop) {
    const AnimationInfo* info = data_->animation(name);
    if (!info) {
        warn("timeline_animation", data_->file + ": no animation \"" + name + "\"");
        return false;
    }
    beginPlay(info->start, info->end, loop);
    return true;
}

void Timeline::pause() {
    ++gen_;
    playing_ = false;
}

void Timeline::resume() {
    ++gen_;
    // A play without loop that has reached its end stays stopped.
    if (pos_ < end_ || loop_) playing_ = true;
}

void Timeline::pauseAt(int frame) {
    ++gen_;
    playing_ = false;
    pos_ = std::clamp(frame, 0, data_->duration);
    // A later resume therefore does not fire the events of the held frame itself, only those after
    // it.
    includeStart_ = false;
    if (target_) apply(pos_);
}

void Timeline::apply(double frame) {
    if (!target_ || data_->tracks.empty()) return;
    std::unordered_map<int, Node*> byTag;
    collectTags(target_, tags_, byTag);
    for (const Track& track : data_->tracks) {
        auto it = byTag.find(track.actionTag);
        if (it != byTag.end()) applyTrack(track, it->second, frame);
    }
}

bool Timeline::fireEvents(double from, double to, bool includeFrom, uint64_t gen) {
    if (!onEvent_) return true;
    for (const FrameEvent& ev : data_->events) {
        double f = ev.frame;
        // The lower bound is open and the upper one closed, so a step ending on frame 10 fires its
        // event and the next step, starting at 10, does not repeat it.
        bool after = includeFrom ? f >= from - kFrameEps : f > from + kFrameEps;
        if (!after || f > to + kFrameEps) continue;
        FrameEventFn fn = onEvent_;  // the callback may replace itself
        fn(ev.name);
        if (!stillCurrent(gen)) return false;
    }
    return true;
}

bool Timeline::fireEnd(uint64_t gen) {
    for (const AnimationInfo& a : data_->animations) {
        // Matches by range, not by the name that was played, so playRange over the same frames
        // also counts, and animations sharing a range each get their callback.
        if (a.start != start_ || a.end != end_) continue;
        auto it = onEnd_.find(a.name);
        if (it == onEnd_.end()) continue;
        // Called through a copy, since the callback may replace or erase its own entry.
        EndFn fn = it->second;
        fn();
        if (!stillCurrent(gen)) return false;
    }
    return true;
}

double Timeline::advance(double dt) {
    if (!playing_ || !target_) return 0;
    const uint64_t gen = gen_;
    double prev = pos_;
    double next = snap(pos_ + dt * data_->fps);
    bool includePrev = includeStart_;
    // Cleared before any callback runs: a play issued from one sets it again, and clearing it
    // afterwards would lose that play's start events.
    includeStart_ = false;
    for (int wraps = 0;; ++wraps) {
        if (next < end_ - kFrameEps) {
            pos_ = next;
            apply(pos_);
            fireEvents(prev, next, includePrev, gen);
            return 0;
        }
        pos_ = end_;
        // The end frame is applied before its events, and those fire before the end callbacks, so
        // callbacks find the nodes already in place.
        apply(pos_);
        if (!fireEvents(prev, end_, includePrev, gen)) return 0;
        if (!loop_) {
            // Must come before fireEnd: an end callback may start a new play, which a later reset
            // would stop.
            playing_ = false;
            fireEnd(gen);
            return 0;
        }
        if (!fireEnd(gen)) return 0;
        double length = end_ - start_;
        // A loop over a single frame has no length to carry time into, so it ends its step here.
        if (length <= 0 || wraps >= kMaxWrapsPerStep) return 0;
        // Time past the end carries into the next pass: in a loop from 10 to 20, a step from 18 to
        // 23 leaves 3 over and goes on from 10, included, to 13.
        double over = next - end_;
        prev = start_;
        includePrev = true;
        next = snap(start_ + over);
        if (next >= end_ - kFrameEps && over > length) next = snap(start_ + std::fmod(over, length));
    }
}

}  // namespace pf
