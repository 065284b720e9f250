// Skeleton: a stand-in for a skeletal animation — a JSON data file and an atlas we author.
// Nothing is drawn; what the game reads is real: the bounds, the skin, and the animation on
// each track with its time.
//
// Data file: {"bounds":[x, y, width, height], "skins":["default", …],
//             "animations":{"idle":{"duration":1.0}, …}}
// The atlas must exist (its pages are what a renderer would load).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scene/Node.h"

namespace pf {

class Skeleton : public Node {
public:
    static Skeleton* create(const std::string& json, const std::string& atlas, float scale = 1.f) {
        return createObject<Skeleton>(json, atlas, scale);
    }
    bool init(const std::string& json, const std::string& atlas, float scale);

    // false (and a warning) for an unknown skin.
    bool setSkin(const std::string& name);
    const std::string& skin() const { return skin_; }
    // An empty name empties the track: the loop stops and the pose stays. false (and a
    // warning) for an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    std::string animation(int track = 0) const;
    bool isLooping(int track = 0) const;
    float trackTime(int track = 0) const;
    // A track without loop whose animation has run its duration.
    bool isComplete(int track = 0) const;
    bool hasAnimation(const std::string& name) const { return durations_.count(name) != 0; }
    float animationDuration(const std::string& name) const;

    // The skeleton's bounds in the parent's space (position, scale and rotation applied). The
    // node itself keeps a zero content size: its origin is the skeleton's origin.
    Rect skeletonBoundingBox() const;
    // In the node's own space, scaled by the creation scale.
    const Rect& bounds() const { return bounds_; }

    void onEnter() override;
    void update(float dt) override;
    std::string describe() const override;

    Skeleton() = default;

protected:
    ~Skeleton() override = default;

private:
    struct TrackState {
        std::string name;
        bool loop = false;
        double time = 0;
    };
    std::string file_;
    Rect bounds_;
    std::vector<std::string> skins_;
    std::map<std::string, float> durations_;
    std::string skin_;
    std::map<int, TrackState> tracks_;
};

}  // namespace pf
