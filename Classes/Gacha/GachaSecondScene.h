// GachaSecondScene: the reveal of one drawn life ("scenes/GachaSecondScene.csb"): an egg of
// its grade's colour lands, cracks and lets the life out with its grade and stars; grades 5 to
// 7 get two particle effects. A tap during the reveal runs it five times faster. Then a tap
// shows the detail panel of a new life, or tells what a duplicate was exchanged for; the next
// tap (or the dialog's button) leaves: back to the ten-egg result for a ten draw, else to the
// garden.
#pragma once

#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

namespace pf {
class Scene;
}

class GachaSecondScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaSecondScene* create() { return pf::createObject<GachaSecondScene>(); }
    // Null (with a log line) when the file's root is not a GachaSecondScene.
    static pf::Scene* createScene(int charaId, ConstEnum::GachaMode mode, bool duplicate);

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void setCharaId(int id) { charaId = id; }
    void setGachaMode(ConstEnum::GachaMode mode) { gachaMode = mode; }
    void setOverlap(bool duplicate) { overlap = duplicate; }

    void onTouch();
    void startParticle();
    void stopParticle();
    // Runs once.
    void end();

    int getState() const { return state; }
    pf::Timeline* getTimeline() const { return timeline.get(); }
    // The duplicate's message, as shown.
    std::string duplicateMessage() const;

    GachaSecondScene();

protected:
    ~GachaSecondScene() override;

private:
    void onFrameEvent(const std::string& name);
    void reachedEnd();
    int grade() const;

    int state = 0;
    ConstEnum::GachaMode gachaMode = ConstEnum::GachaMode::One;
    int charaId = 0;
    bool overlap = false;
    pf::Ref<pf::Timeline> timeline;
    bool played = false;
    bool leaving = false;
};

class GachaSecondSceneReader : public T_NodeReader<GachaSecondSceneReader, GachaSecondScene> {
public:
    GachaSecondSceneReader() {}
    ~GachaSecondSceneReader() override {}
};
