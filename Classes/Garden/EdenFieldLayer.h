// EdenFieldLayer: the garden field with every facility ("nodes/eden/EdenFieldLayer.csb").
// It tells which facility a tap hit, keeps the facilities' pictures in step with the
// player's state, and moves every wait shown on the field on with a one-second step.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Garden/GardenDelegates.h"
#include "base/Geometry.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class ConstructionAngelLayer;
class FridgeLayer;
class GachaMachineLayer;
class LevelUpMachineLayer;
class TreeLayer;

class EdenFieldLayer : public pf::Node, public pf::CallbackHandler {
public:
    static constexpr int kTagArrow = 800;
    static constexpr const char* kStatusTimerKey = "updateFieldStatus";

    static EdenFieldLayer* create() { return pf::createObject<EdenFieldLayer>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;

    virtual EdenFieldLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(EdenFieldLayerDelegate* d) { delegate = d; }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    // A tap in the field's own coordinates; true when a facility took it.
    bool onTap(const pf::Point& point);
    void updateFieldStatus(float delta);

    void refreshTree();
    virtual void refreshLevelUpMachine();
    void refreshFridge();
    bool updateLevelUpMachineTimeText(int slot);
    void updateConstructionFarmTimeText();
    void updateConstructionTrainerTimeText();
    void updateConstructionFridge();

    TreeLayer* getTreeLayer(int tree) const;
    LevelUpMachineLayer* getLevelUpMachineLayer(int slot) const;
    FridgeLayer* getFridgeLayer() const;
    ConstructionAngelLayer* getTrainerConstructionAngelLayer() const;
    ConstructionAngelLayer* getFarmConstructionAngelLayer() const;
    GachaMachineLayer* getGachaMachineLayer() const;
    pf::Node* getTouchObjects() const { return childByName("touch_objects"); }

    pf::Point getLevelUpMachineWorldPosition(int slot) const;
    pf::Point getLevelUpMachineLocalPosition(int slot) const;

    void showArrowToTree_Tutorial();
    void showArrowToBuyMachine_Tutorial();
    void showArrowToMachine_Tutorial();
    void showArrowToGacha_Tutorial();
    void hideArrow_Tutorial();

    void checkConstructionBatchTrainer();
    void checkConstructionBatchFarm();
    void checkConstructionBatchFridge();

    // A saved start later than now (the device clock was turned back) counts as now and is
    // saved as now, so no wait shows more than its length.
    static void clampFutureStartTimes();

    EdenFieldLayer() = default;

protected:
    ~EdenFieldLayer() override;

private:
    bool onTapTree(TreeLayer* tree);
    bool onTapSkillMachine(LevelUpMachineLayer* machine, const pf::Point& point);
    void showArrow(pf::Node* target, bool atCentre);
    void checkBatch(const std::string& name, bool underConstruction, int level, int allowed);
    void popIn();

    EdenFieldLayerDelegate* delegate = nullptr;  // the garden screen, not owned
    bool listening = false;
};

class EdenFieldLayerReader : public T_NodeReader<EdenFieldLayerReader, EdenFieldLayer> {
public:
    EdenFieldLayerReader() {}
    ~EdenFieldLayerReader() override {}
};
