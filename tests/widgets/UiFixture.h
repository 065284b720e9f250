// Shared set-up for the visuals and widget tests: a fresh platform and stage, a running
// scene, a temporary resource folder with picture stand-ins, and touch helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "files/Files.h"
#include "scene/BitmapFont.h"
#include "scene/FontLibrary.h"
#include "scene/ImageInfo.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "support/PlatformFixture.h"

namespace uitest {

// The header bytes of a PNG of the given size (all a header read needs).
std::string pngHeader(uint32_t width, uint32_t height);
// A baseline JPEG: SOI, an APP0 segment, then SOF0 with the size.
std::string jpegHeader(uint16_t width, uint16_t height, uint8_t sofMarker = 0xC0);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static pf::Stage& stage() { return pf::Stage::instance(); }
    static void step(int n = 1) { stage().steps(n); }
    pf::Scene* scene() const { return scene_; }

    // Writes a file below the temporary resource folder (found through the search paths).
    void writeResource(const std::string& name, const std::string& bytes);
    void writePng(const std::string& name, uint32_t w, uint32_t h) { writeResource(name, pngHeader(w, h)); }

    static void touch(pf::TouchPhase phase, const pf::Point& at, int id = 0) {
        stage().events().dispatchTouch(phase, id, at);
    }
    static void tap(const pf::Point& at, int id = 0) {
        touch(pf::TouchPhase::Began, at, id);
        touch(pf::TouchPhase::Ended, at, id);
    }
    // Down at from, moves in n equal steps (one frame each), up at to.
    static void drag(const pf::Point& from, const pf::Point& to, int n = 6, bool lift = true, int id = 0);

    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }

    std::string resDir_;

private:
    testsupport::FreshPlatform* platform_ = nullptr;
    pf::Scene* scene_ = nullptr;
};

}  // namespace uitest
