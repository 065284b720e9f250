// GachaMachineLayer: the gacha machine on the garden field, looping its own animation.
#pragma once

#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

class GachaMachineLayer : public pf::Node {
public:
    static GachaMachineLayer* create() { return pf::createObject<GachaMachineLayer>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;
    // Null until onEnter has loaded the animation.
    pf::Timeline* getTimeline() const { return timeline.get(); }

    GachaMachineLayer() = default;

protected:
    ~GachaMachineLayer() override = default;

private:
    // Holds a reference to the running animation, and doubles as the mark by which onEnter knows
    // it has been started. Keep it set when the node leaves the scene, or the next entry would
    // load and run a second timeline.
    pf::Ref<pf::Timeline> timeline;
};

class GachaMachineLayerReader : public T_NodeReader<GachaMachineLayerReader, GachaMachineLayer> {
public:
    GachaMachineLayerReader() {}
    ~GachaMachineLayerReader() override {}
};
