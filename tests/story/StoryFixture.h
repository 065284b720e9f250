// A fresh device with a running scene, the game's resources (or a private copy, so a test may
// change a file), the loader's registry empty, and touch, time and trace helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Stage.h"
#include "base/Geometry.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/Touch.h"

namespace pf {
class Node;
class Scene;
}  // namespace pf

namespace story {

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static pf::Stage& stage() { return pf::Stage::instance(); }
    static void step(int n = 1) { stage().steps(n); }
    static void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    pf::Scene* scene() const { return scene_; }

    static void touch(pf::TouchPhase phase, const pf::Point& at, int id = 0) {
        stage().events().dispatchTouch(phase, id, at);
    }
    static void tap(const pf::Point& at = pf::Point(320, 568), int id = 0) {
        touch(pf::TouchPhase::Began, at, id);
        touch(pf::TouchPhase::Ended, at, id);
    }
    // Sound effects played since the test began, by file name.
    static int effects(const std::string& file);
    // Trace lines of a channel that contain text.
    static int traced(const std::string& channel, const std::string& text);
    static float timeScale();

    // A story script written where the game prefers it to the shipped one.
    void writeStory(int id, const std::string& json);
    // Writes a resource into the test's private copy (made on first use).
    void writeResource(const std::string& name, const std::string& text);

    // The running scene's screen root (its first child).
    static pf::Node* screenRoot();
    template <class T>
    static T* screen() {
        return dynamic_cast<T*>(screenRoot());
    }

private:
    void* platform_ = nullptr;
    pf::Scene* scene_ = nullptr;
    std::string resDir_;
    std::string previousRoot_;
};

}  // namespace story
