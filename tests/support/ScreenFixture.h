// The screen tests' fixture: a fresh device (FreshPlatform) with an empty stage, an empty
// scene-file registry and cache, no cached pictures, sheets or tables, and no search paths;
// then the fixture's resources (prepareResources), the sound manager and the player's cached
// data reloaded, the fixture's player (preparePlayer), and a bare running scene stepped once,
// with the trace cleared. Helpers touch the screen, step time, count what was played and
// traced, and let a test change the resources in a private copy.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/Stage.h"
#include "base/Geometry.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "scene/Scene.h"

namespace pf {
class Node;
class Scene;
}  // namespace pf

namespace testsupport {

class FreshPlatform;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Search paths, sheets and tables the screens under test read.
    virtual void prepareResources() {}
    // The player the screens under test see (after the cached data is reloaded).
    virtual void preparePlayer() {}

    static pf::Stage& stage() { return pf::Stage::instance(); }
    // n frames of 1/60 s.
    static void step(int n = 1) { stage().steps(n); }
    static void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    pf::Scene* scene() const { return scene_; }
    const std::string& home() const;

    static void touch(pf::TouchPhase phase, const pf::Point& at, int id = 0) {
        stage().events().dispatchTouch(phase, id, at);
    }
    static void tap(const pf::Point& at = pf::Point(320, 568), int id = 0) {
        touch(pf::TouchPhase::Began, at, id);
        touch(pf::TouchPhase::Ended, at, id);
    }
    // The centre of a node on screen.
    static pf::Point centreOf(const pf::Node* node);

    // Sound effects played since the test began whose file name starts with file.
    static int effects(const std::string& file);
    // The trace lines of a channel, and how many of them contain text.
    static std::vector<std::string> lines(const std::string& channel);
    static int traced(const std::string& channel, const std::string& text);
    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }

    // The running scene's screen (its first child), as a class.
    static pf::Node* screenRoot();
    template <class T>
    static T* screen() {
        return dynamic_cast<T*>(screenRoot());
    }

    // Makes the game read its resources from a private copy of the given folders (all of
    // them when none is named), which goes at the end of the test.
    void copyResources(std::initializer_list<const char*> folders = {});
    // Writes or removes a file of the private copy (copying everything first if there is
    // none yet).
    void writeResource(const std::string& name, const std::string& text);
    void removeResource(const std::string& name);

    std::string resDir_;  // the private copy, "" while the shipped resources are read

private:
    FreshPlatform* platform_ = nullptr;
    pf::Scene* scene_ = nullptr;
};

}  // namespace testsupport
