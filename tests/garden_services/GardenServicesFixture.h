// A fresh device with a running bare scene, the game's scene files and common sprite sheet,
// the recording Android side with the ad objects set up, and a player made from the shipped
// tables (route 16 unless a test says otherwise). Helpers put tables in place, tap nodes and
// count what the device was asked to play, show or send.
#pragma once

#include <string>
#include <vector>

#include "support/ScreenFixture.h"
#include "testing/AndroidApp.h"

namespace gardenservices {

class GardenServicesTest : public testsupport::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void prepareResources() override;
    void preparePlayer() override;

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

    static pf::testing::AndroidApp& android() { return pf::testing::AndroidApp::instance(); }

private:
    std::string overrideDir_;
};

}  // namespace gardenservices
