// TreeLayer: one apple tree on the garden field: the tree with up to five apples, or the
// building site while the farm is upgraded.
#pragma once

#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

namespace TreeDataConst {
// 1 nothing shown, 2 the tree, 3 the building site.
enum Status : int { Lock = 1, Normal = 2, Construction = 3 };
}  // namespace TreeDataConst

class TreeLayer : public pf::Node, public pf::CallbackHandler {
public:
    static constexpr int kAppleCount = 5;

    static TreeLayer* create() { return pf::createObject<TreeLayer>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    void setStatus(int status);
    int getStatus() const { return status; }
    // Apples 0 .. step - 1 shown.
    void setBearStep(int step);
    int getBearStep() const { return bearStep; }
    void cropApple() { setBearStep(0); }
    // The trees look the same at every farm level.
    void setLevel(int farmLevel);

    pf::Node* getAppleContainer() const;
    pf::Timeline* getTimeline() const { return timeline.get(); }

    TreeLayer() = default;

protected:
    ~TreeLayer() override = default;

private:
    int status = 0;
    int bearStep = -1;
    pf::Ref<pf::Timeline> timeline;
};

class TreeLayerReader : public T_NodeReader<TreeLayerReader, TreeLayer> {
public:
    TreeLayerReader() {}
    ~TreeLayerReader() override {}
};
