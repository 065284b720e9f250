// Timeline: a scene file's keyframe animation, run as an action on a node; its tracks drive
// the nodes of that node's subtree by action tag.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "scenefile/SceneDocument.h"

namespace pf {

class Node;

class Timeline final : public Action {
public:
    using FrameEventFn = std::function<void(const std::string& eventName)>;
    using EndFn = std::function<void()>;

    // Auto-released; null without data.
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    // ---- Playing ----
    // Plays from a frame to the last frame.
    void playFrom(int frame, bool loop);
    // Plays [start, end] (clamped to the timeline). The start frame is applied at once; its
    // events fire in the next step, with the others in (previous, current].
    void playRange(int start, int end, bool loop);
    // false (and a warning) when the timeline has no such animation.
    bool playAnimation(const std::string& name, bool loop);
    // Holds the current frame.
    void pause();
    // Continues a paused play where it stopped.
    void resume();
    // Applies a frame and holds it; fires no event and no end callback.
    void pauseAt(int frame);

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int currentFrame() const;
    double framePosition() const { return pos_; }
    int startFrame() const { return start_; }
    int endFrame() const { return end_; }
    int lastFrame() const { return data_->duration; }
    double fps() const { return data_->fps; }
    const AnimationInfo* animationInfo(const std::string& name) const { return data_->animation(name); }
    const TimelineData& data() const { return *data_; }

    // Every frame event passed while playing, in frame order.
    void setFrameEventCallback(FrameEventFn fn) { onEvent_ = std::move(fn); }
    // Called each time a play of the animation's exact range reaches its end frame (once for a
    // play without loop, on every pass of a loop).
    void setAnimationEndCallback(const std::string& name, EndFn fn);
    void clearAnimationEndCallbacks() { onEnd_.clear(); }

    // ---- Action ----
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    Action* clone() const override;

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    ~Timeline() override = default;

    void beginPlay(int start, int end, bool loop);
    void apply(double frame);
    // Fires events with frames in (from, to] (from excluded unless includeFrom); false when a
    // callback changed the play or detached the timeline.
    bool fireEvents(double from, double to, bool includeFrom, uint64_t gen);
    bool fireEnd(uint64_t gen);
    bool stillCurrent(uint64_t gen) const { return gen == gen_ && target_ != nullptr; }

    std::shared_ptr<const TimelineData> data_;
    std::vector<int> tags_;  // the action tags the tracks drive, once each
    FrameEventFn onEvent_;
    std::map<std::string, EndFn> onEnd_;
    double pos_ = 0;
    int start_ = 0;
    int end_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    bool includeStart_ = false;  // the first step of a play also fires the start frame's events
    uint64_t gen_ = 0;           // bumps on every play/pause command
};

}  // namespace pf
