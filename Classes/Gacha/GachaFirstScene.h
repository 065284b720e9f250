// GachaFirstScene: the egg flight after a draw ("scenes/GachaFirstScene.csb"): a drop falls
// into the sea, a whirlpool forms, thunder shakes the screen and the drawn egg (or the ten
// eggs, coloured by grade) flies up. The "End" event, or a tap once the flight has started,
// hands over to the single result (always as a one-draw) or to the ten-egg result.
#pragma once

#include <string>
#include <vector>

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

namespace pf {
class Scene;
}

class GachaFirstScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaFirstScene* create() { return pf::createObject<GachaFirstScene>(); }
    // Null (with a log line) when the file's root is not a GachaFirstScene.
    static pf::Scene* createScene(const std::vector<int>& ids, const std::vector<bool>& duplicates);

    bool init() override;
    void onEnter() override;

    void setCharaIds(const std::vector<int>& ids) { charaIds = ids; }
    void setOverlaps(const std::vector<bool>& flags) { overlaps = flags; }

    void start();
    void startFlyEggAnimation();
    void startEndAnimation();
    void startShizukuAnimation();
    void startSeaAnimation();
    void startUzuAnimation();
    void startShakeScreen();
    // Runs once: the first call replaces the scene, later ones do nothing.
    void end();

    int getState() const { return state; }
    pf::Timeline* getTimeline() const { return mainTimeline.get(); }

    GachaFirstScene();

protected:
    ~GachaFirstScene() override;

private:
    void onFrameEvent(const std::string& name);
    void onTap();

    int state = 0;
    std::vector<int> charaIds;
    std::vector<bool> overlaps;
    pf::Ref<pf::Timeline> mainTimeline;
    pf::Ref<pf::Timeline> seaTimeline;
    pf::Ref<pf::Timeline> shizukuTimeline;
    std::string flyName;
    bool leaving = false;
};

class GachaFirstSceneReader : public T_NodeReader<GachaFirstSceneReader, GachaFirstScene> {
public:
    GachaFirstSceneReader() {}
    ~GachaFirstSceneReader() override {}
};
