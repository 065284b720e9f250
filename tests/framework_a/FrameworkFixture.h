// A fresh device with a running scene and a private copy of the game's resources (so a test
// may take a file away), the loader's registry empty, and touch and time helpers.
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

namespace framework {

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static pf::Stage& stage() { return pf::Stage::instance(); }
    // n frames of 1/60 s.
    static void step(int n = 1) { stage().steps(n); }
    static void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    pf::Scene* scene() const { return scene_; }

    static void touch(pf::TouchPhase phase, const pf::Point& at, int id = 0) {
        stage().events().dispatchTouch(phase, id, at);
    }
    static void tap(const pf::Point& at, int id = 0) {
        touch(pf::TouchPhase::Began, at, id);
        touch(pf::TouchPhase::Ended, at, id);
    }
    // The centre of a node on screen.
    static pf::Point centreOf(const pf::Node* node);

    // Sound effects played since the test began, by file name.
    static int effects(const std::string& file);
    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }
    // Removes a file from the test's resource copy.
    void removeResource(const std::string& name);

    std::string resDir_;

private:
    void* platform_ = nullptr;
    pf::Scene* scene_ = nullptr;
    std::string previousRoot_;
};

}  // namespace framework
