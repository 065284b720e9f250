// ConstructionAngelLayer: the building site of the trees or of the machine building: an angel
// at work and, while an upgrade runs, its time left.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

class ConstructionAngelLayer : public pf::Node, public pf::CallbackHandler {
public:
    static ConstructionAngelLayer* create() { return pf::createObject<ConstructionAngelLayer>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    // Every part but the angel ("body").
    void setVisibleTime(bool visible);
    void drawTime(float percent, const std::string& text);
    void drawComplate();
    pf::Node* getLoadingBar() const { return childByName("loading_bar"); }
    pf::Node* getTimeText() const { return childByName("text_time"); }
    pf::Timeline* getTimeline() const { return timeline.get(); }

    ConstructionAngelLayer() = default;

protected:
    ~ConstructionAngelLayer() override = default;

private:
    pf::Ref<pf::Timeline> timeline;
};

class ConstructionAngelLayerReader : public T_NodeReader<ConstructionAngelLayerReader, ConstructionAngelLayer> {
public:
    ConstructionAngelLayerReader() {}
    ~ConstructionAngelLayerReader() override {}
};
