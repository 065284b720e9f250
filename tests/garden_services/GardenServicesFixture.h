// A fresh device with a running bare scene, the game's scene files and common sprite sheet,
// the recording Android side with the ad objects set up, and a player made from the shipped
// tables (route 16 unless a test says otherwise). Helpers put tables in place, tap nodes and
// count what the device was asked to play, show or send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Stage.h"
#include "base/Geometry.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "testing/AndroidApp.h"

namespace pf {
class Node;
class Scene;
}  // namespace pf

namespace gardenservices {

class GardenServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static pf::Stage& stage() { return pf::Stage::instance(); }
    static void step(int n = 1) { stage().steps(n); }
    static void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    pf::Scene* scene() const { return scene_; }

    static void tap(const pf::Point& at, int id = 0) {
        stage().events().dispatchTouch(pf::TouchPhase::Began, id, at);
        stage().events().dispatchTouch(pf::TouchPhase::Ended, id, at);
    }
    static void tapNode(const pf::Node* node);
    // The node at a path of names below root ("a/b/c"), or null.
    static pf::Node* find(pf::Node* root, const std::string& path);

    // A table file in the writable directory, where a download lands.
    static void writeTable(const std::string& cacheName, const std::string& rowsJson);
    // The server's copy of a table, as a download would store it.
    static void installServerTable(const std::string& serverFile, const std::string& cacheName);
    static void setRoute(int route);
    // Serves a resource file of the test's own in place of the game's (the game's others stay).
    void overrideResource(const std::string& name, const std::string& text);
    // Moves the device clock (and the game's time) on by s seconds without stepping frames.
    static void advanceClock(double s);

    static int effects(const std::string& file);
    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }
    static std::vector<std::string> traced(const std::string& channel);
    static pf::testing::AndroidApp& android() { return pf::testing::AndroidApp::instance(); }

private:
    void* platform_ = nullptr;
    std::string overrideDir_;
    pf::Scene* scene_ = nullptr;
};

}  // namespace gardenservices
