// FridgeLayer: the storehouse on the garden field: its picture for the level, or the building
// site with the time left while it is upgraded.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class FridgeLayer : public pf::Node, public pf::CallbackHandler {
public:
    static FridgeLayer* create() { return pf::createObject<FridgeLayer>(); }
    bool init() override { return pf::Node::init(); }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    void setLevel(int fridgeLevel);
    void setConstruction();
    void removeConstruction();
    void drawTime(float percent, const std::string& text);
    void drawComplate();

    pf::Node* getLoadingContainer() const { return childByName("container_loading"); }
    pf::Node* getLoadingBar() const;
    pf::Node* getTimeText() const;
    int getPictureNumber() const { return pictureNumber; }

    FridgeLayer() = default;

protected:
    ~FridgeLayer() override = default;

private:
    int pictureNumber = 0;
};

class FridgeLayerReader : public T_NodeReader<FridgeLayerReader, FridgeLayer> {
public:
    FridgeLayerReader() {}
    ~FridgeLayerReader() override {}
};
