// ShopLayer: the shop building on the garden field, looping its own animation and its sign's.
#pragma once

#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

// Both getters answer null until onEnter has loaded the timelines, and the sign's stays null if
// "body" or "SignNode" is missing.
class ShopLayer : public pf::Node {
public:
    static ShopLayer* create() { return pf::createObject<ShopLayer>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;
    pf::Timeline* getTimeline() const { return timeline.get(); }
    pf::Timeline* getSignTimeline() const { return signTimeline.get(); }

    ShopLayer() = default;

protected:
    ~ShopLayer() override = default;

private:
    // Doubles as the mark by which onEnter knows that it has already started the animations.
    pf::Ref<pf::Timeline> timeline;
    pf::Ref<pf::Timeline> signTimeline;
};

class ShopLayerReader : public T_NodeReader<ShopLayerReader, ShopLayer> {
public:
    ShopLayerReader() {}
    ~ShopLayerReader() override {}
};
