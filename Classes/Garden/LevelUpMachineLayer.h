// LevelUpMachineLayer: one life level-up machine on the garden field. It only draws what the
// field tells it: bought or not, empty, working with its wait, done, or the building site
// while the machine building is upgraded.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "base/Geometry.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

namespace pf {
class Particles;
}

class LevelUpMachineLayer : public pf::Node, public pf::CallbackHandler {
public:
    // Display-only values beside the saved ones (1 locked ... 4 done) while the building is
    // upgraded: 5 for a bought slot, 6 for one not bought.
    static constexpr int kStatusConstructionBought = 5;
    static constexpr int kStatusConstructionLocked = 6;
    static constexpr int kCanLevelUpTag = 99;
    static const pf::Size CharaSize;

    static LevelUpMachineLayer* create() { return pf::createObject<LevelUpMachineLayer>(); }
    bool init() override { return pf::Node::init(); }

    virtual int getStatus() const { return status; }
    virtual void setStatus(int next);
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    // Loads the machine picture of the building's level into "container"; the same level
    // again keeps the picture (and its running loops) as it is.
    void setLevel(int trainerLevel);
    // Working, with the life's picture fitted into CharaSize.
    void setSkillUpChara(int charaId);
    void drawTime(float percent, const std::string& text);
    void showCanLevelUpFukidashi();
    void hideCanLevelUpFukidashi();
    void showParticleStandby();
    void hideParticleStandby();

    pf::Node* getBodyNode() const;
    pf::Node* getAddNode() const;
    pf::Node* getConstructionNode() const;
    pf::Node* getContainerCharaNode() const;
    pf::Node* getContainerLoadingNode() const;
    pf::Node* getLoadingBar() const;
    pf::Node* getRestTimeText() const;
    pf::Particles* getParticleStandby() const;
    pf::Node* getMachinePicture() const;
    pf::Timeline* getSmokeTimeline() const { return smokeTimeline.get(); }
    int getPictureNumber() const { return pictureNumber; }

    LevelUpMachineLayer() = default;

protected:
    ~LevelUpMachineLayer() override = default;

private:
    pf::Node* container() const;
    int status = 0;
    int pictureNumber = 0;
    bool levelShown = false;
    int shownLevel = 0;
    pf::Ref<pf::Timeline> smokeTimeline;  // runs on the picture's "smoke"
};

class LevelUpMachineLayerReader : public T_NodeReader<LevelUpMachineLayerReader, LevelUpMachineLayer> {
public:
    LevelUpMachineLayerReader() {}
    ~LevelUpMachineLayerReader() override {}
};
