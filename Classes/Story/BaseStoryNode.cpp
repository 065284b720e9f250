/*
 * Finds a speaker's timeline on entering the stage, and lets idle() loop its "idle" range when
 * both exist.
 */
#include "Story/BaseStoryNode.h"

#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

void BaseStoryNode::onEnter() {
    pf::Node::onEnter();
    if (csbName_.empty() || timeline_) return;
    pf::Timeline* timeline = pf::SceneLoader::loadTimeline(csbName_);
    if (timeline == nullptr) return;
    timeline_ = timeline;
    runAction(timeline);
}

void BaseStoryNode::idle() {
    if (animationState_ == 1) return;
    // Set before _idle() looks for the timeline, so a call made too early still uses up the one
    // start.
    animationState_ = 1;
    _idle();
}

void BaseStoryNode::_idle() {
    if (!timeline_) return;
    const pf::AnimationInfo* info = timeline_->animationInfo("idle");
    if (info == nullptr) return;
    timeline_->playRange(info->start, info->end, true);
}
