// Timelines: keyframe values at exact frames, ranges, loops, frame events, end callbacks and
// the binding of tracks by action tag, driven step by step as the action manager does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/Timeline.h"

using pf::Node;
using pf::Ref;
using pf::Timeline;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Tag 10: position 0..60 from (0,0) to (60,120), linear; opacity held at 0 until frame 30;
// tag 11: visible off at 0, on at 20. Events at 0, 15, 30 (two), 60.
const char* kTimeline = R"({"root":{"class":"Node"},"timeline":{"duration":60,
  "animations":[{"name":"intro","start":0,"end":30},{"name":"loop","start":30,"end":60}],
  "tracks":[
    {"actionTag":10,"prop":"position","keys":[{"f":0,"v":[0,0]},{"f":60,"v":[60,120]}]},
    {"actionTag":10,"prop":"opacity","keys":[{"f":0,"v":0,"ease":"constant"},{"f":30,"v":255}]},
    {"actionTag":11,"prop":"visible","keys":[{"f":0,"v":false},{"f":20,"v":true}]},
    {"actionTag":10,"prop":"scale","keys":[{"f":0,"v":1,"ease":"quadIn"},{"f":60,"v":2}]}],
  "events":[{"f":0,"name":"start"},{"f":15,"name":"a"},{"f":30,"name":"b"},{"f":30,"name":"c"},
            {"f":60,"name":"end"}]}})";

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::SceneDocument doc;
        std::string error;
        ASSERT_TRUE(pf::SceneDocument::parse(kTimeline, "t.csb", doc, error)) << error;
        root_ = Node::create();
        a_ = Node::create();
        a_->setActionTag(10);
        b_ = Node::create();
        b_->setActionTag(11);
        root_->addChild(a_.get());
        a_->addChild(b_.get());
        tl_ = Timeline::create(doc.timeline);
        tl_->setFrameEventCallback([this](const std::string& n) { events_.push_back(n); });
        tl_->start(root_.get());
    }
    void TearDown() override {
        if (tl_ && tl_->target()) tl_->stop();
    }
    void steps(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) tl_->advance(dt);
    }

    Ref<Node> root_, a_, b_;
    Ref<Timeline> tl_;
    std::vector<std::string> events_;
};

}  // namespace

TEST_F(TimelineTest, AnIdleTimelineWritesNothingAndFiresNothing) {
    a_->setPosition(pf::Point(5, 5));
    steps(30);
    EXPECT_EQ(a_->position(), pf::Point(5, 5));
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(tl_->isPlaying());
}

TEST_F(TimelineTest, KeyframeValuesAtExactFrames) {
    tl_->playFrom(0, false);
    EXPECT_EQ(a_->position(), pf::Point(0, 0));  // the start frame is applied at once
    EXPECT_FALSE(b_->isVisible());
    struct Expect {
        int frame;
        pf::Point pos;
        int opacity;
        bool visible;
        float scale;
    };
    const Expect table[] = {{15, {15, 30}, 0, false, 1.0625f},
                            {20, {20, 40}, 0, true, 1.f + 1.f / 9.f},
                            {30, {30, 60}, 255, true, 1.25f},
                            {60, {60, 120}, 255, true, 2.f}};
    int at = 0;
    for (const auto& e : table) {
        steps(e.frame - at);
        at = e.frame;
        EXPECT_EQ(tl_->currentFrame(), e.frame);
        EXPECT_TRUE(a_->position().nearlyEquals(e.pos)) << e.frame << " " << a_->position().toString();
        EXPECT_EQ(a_->opacity(), e.opacity) << e.frame;
        EXPECT_EQ(b_->isVisible(), e.visible) << e.frame;
        EXPECT_NEAR(a_->scaleX(), e.scale, 1e-4) << e.frame;
    }
    EXPECT_FALSE(tl_->isPlaying());  // stops on its last frame
    steps(10);
    EXPECT_EQ(tl_->currentFrame(), 60);
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "a", "b", "c", "end"}));
}

TEST_F(TimelineTest, EventCountsByRangeLoopAndScale) {
    struct Case {
        int start, end;
        bool loop;
        double scale;
        int steps;
        bool playing;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {0, 30, false, 1, 40, false, {"start", "a", "b", "c"}},
        {15, 30, false, 1, 5, true, {"a"}},
        // At ×5 a step covers five frames: every event in (previous, current] fires.
        {0, 60, false, 5, 4, true, {"start", "a"}},
        {0, 60, false, 5, 12, false, {"start", "a", "b", "c", "end"}},
        // A loop fires its start events again on every pass.
        {0, 30, true, 1, 61, true, {"start", "a", "b", "c", "start", "a", "b", "c", "start"}},
        {16, 29, true, 1, 30, true, {}},
    };
    for (const auto& c : cases) {
        events_.clear();
        tl_->playRange(c.start, c.end, c.loop);
        steps(c.steps, kDt * c.scale);
        EXPECT_EQ(events_, c.events) << c.start << ".." << c.end << " loop " << c.loop << " x" << c.scale << " steps "
                                     << c.steps;
        EXPECT_EQ(tl_->isPlaying(), c.playing);
    }
}

TEST_F(TimelineTest, NamedAnimationsEndCallbacksAndChaining) {
    std::vector<std::string> log;
    tl_->setAnimationEndCallback("intro", [&] {
        log.push_back("intro-end");
        tl_->playAnimation("loop", true);  // takes effect at once; the stop does not undo it
    });
    tl_->setAnimationEndCallback("loop", [&] { log.push_back("loop-end"); });
    ASSERT_TRUE(tl_->playAnimation("intro", false));
    steps(30);
    EXPECT_EQ(log, std::vector<std::string>{"intro-end"});
    EXPECT_TRUE(tl_->isPlaying());
    EXPECT_EQ(tl_->startFrame(), 30);
    EXPECT_EQ(tl_->currentFrame(), 30);
    steps(30);
    EXPECT_EQ(log, (std::vector<std::string>{"intro-end", "loop-end"}));
    EXPECT_TRUE(tl_->isPlaying());
    // A play of the same range by frames is that animation too.
    log.clear();
    tl_->setAnimationEndCallback("intro", [&] { log.push_back("intro-end"); });
    tl_->playRange(0, 30, false);
    steps(31);
    EXPECT_EQ(log, std::vector<std::string>{"intro-end"});
    EXPECT_FALSE(tl_->playAnimation("missing", false));
}

TEST_F(TimelineTest, PauseAtAppliesWithoutEventsAndResumeContinues) {
    tl_->playFrom(0, false);
    steps(10);
    events_.clear();
    tl_->pauseAt(30);  // over the events at 15 and 30
    EXPECT_TRUE(a_->position().nearlyEquals(pf::Point(30, 60)));
    EXPECT_EQ(a_->opacity(), 255);
    EXPECT_FALSE(tl_->isPlaying());
    steps(10);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(tl_->currentFrame(), 30);
    tl_->resume();
    steps(30);
    EXPECT_EQ(events_, std::vector<std::string>{"end"});
}

TEST_F(TimelineTest, APlayFromAnEventCallbackDropsTheRestOfTheStep) {
    tl_->setFrameEventCallback([this](const std::string& n) {
        events_.push_back(n);
        if (n == "b") tl_->pauseAt(0);
    });
    tl_->playFrom(0, false);
    steps(30);  // "b" pauses: "c" at the same frame is dropped
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "a", "b"}));
    EXPECT_EQ(tl_->currentFrame(), 0);
    EXPECT_FALSE(tl_->isPlaying());
}

TEST_F(TimelineTest, TracksBindByActionTagToTheFirstNodeInTreeOrder) {
    // A node deeper in the tree (say inside an embedded file) with the same tag is not driven.
    Ref<Node> deep = Node::create();
    deep->setActionTag(10);
    b_->addChild(deep.get());
    tl_->playFrom(0, false);
    steps(60);
    EXPECT_TRUE(a_->position().nearlyEquals(pf::Point(60, 120)));
    EXPECT_EQ(deep->position(), pf::Point(0, 0));
}
