// GodMenuLayer: the god's menu opened from the garden footer ("nodes/eden/GodMenuLayer.csb"):
// one button per facility and list, each reported to the screen.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Garden/GardenDelegates.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class GodMenuLayer;

class GodMenuLayer : public pf::Node, public pf::CallbackHandler {
public:
    static GodMenuLayer* create() { return pf::createObject<GodMenuLayer>(); }
    // Takes and swallows every touch, so nothing below the menu reacts while it is open.
    bool init() override;

    // "onClickLevel", "onClickFridge", "onClickTree", "onClickGacha", "onClickCharaList",
    // "onClickShop" and "onClickStone" report to the delegate.
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;
    virtual GodMenuLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(GodMenuLayerDelegate* d) { delegate = d; }

    GodMenuLayer() = default;

protected:
    ~GodMenuLayer() override = default;

private:
    GodMenuLayerDelegate* delegate = nullptr;  // the garden screen, not owned
};

class GodMenuLayerReader : public T_NodeReader<GodMenuLayerReader, GodMenuLayer> {
public:
    GodMenuLayerReader() {}
    ~GodMenuLayerReader() override {}
};
