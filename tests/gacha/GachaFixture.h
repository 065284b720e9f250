// A fresh device on the shipped resources and tables (the gacha table put in place as a
// download would), a running scene, the loader's registry empty, and touch and time helpers.
#pragma once

#include <gtest/gtest.h>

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

namespace gacha_test {

class GachaTest : public ::testing::Test {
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
    static void tap(const pf::Point& at, int id = 0) {
        touch(pf::TouchPhase::Began, at, id);
        touch(pf::TouchPhase::Ended, at, id);
    }
    static pf::Point centreOf(const pf::Node* node);
    static int effects(const std::string& file);
    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }
    static std::vector<std::string> lines(const std::string& channel);
    const std::string& home() const;
    // Owns the lives (each with its table grade).
    static void own(std::initializer_list<int> ids);
    // Queues values for the game's random source.
    static void script(std::vector<uint32_t> values);
    // Writes the gacha table cache with these rows.
    static void writeGachaTable(const std::string& rowsJson);
    // The running scene's first child (the screen), as a class.
    template <class T>
    static T* screen() {
        pf::Scene* s = stage().runningScene();
        if (s == nullptr || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }

private:
    void* platform_ = nullptr;
    pf::Scene* scene_ = nullptr;
};

}  // namespace gacha_test
