// DeckLayer: the deck bar of the battle, with its delegate (the battle screen). The node made
// by its scene-file reader. The bar's slots, gauges and lists are still to come: the skill
// gauge calls of the battle's frame are accepted and do nothing yet.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"
#include "scenefile/CallbackHandler.h"

class DeckLayerDelegate {
public:
    virtual void onTapUseSkill_DeckLayerDelegate(int slot) = 0;
    virtual void errorChangeDeckWithUsingSkill_DeckLayerDelegate() = 0;
    virtual void onChangeDeckChara_DeckLayerDelegate() = 0;
    virtual void onAttackLevelUp_DeckLayerDelegate(bool succeeded) = 0;
    virtual void onTapSecret_DeckLayerDelegate() = 0;

protected:
    ~DeckLayerDelegate() = default;
};

class DeckLayer : public pf::Layer, public pf::CallbackHandler {
public:
    static DeckLayer* create() { return pf::createObject<DeckLayer>(); }

    bool init() override;

    virtual DeckLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(DeckLayerDelegate* d) { delegate = d; }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    // The running-skill gauge of a slot; the emptied gauge once the skill has ended.
    void drawUseSkill(int slot, float remaining, float total);
    void stopUseSkill(int slot);

    DeckLayer() = default;

protected:
    ~DeckLayer() override = default;

private:
    DeckLayerDelegate* delegate = nullptr;   // not owned
};

class DeckLayerReader : public T_NodeReader<DeckLayerReader, DeckLayer> {
public:
    DeckLayerReader() {}
    ~DeckLayerReader() override {}
};
