// ClearModalLayer: the stage-clear overlay. It plays the smoke of its file's timeline, then
// loops the text until a tap, which plays the click and hands control back once (onTap). The
// overlay stays until the battle leaves the screen.
#pragma once

#include <functional>

#include "Framework/BaseModalLayer.h"

namespace pf {
class Timeline;
}

class ClearModalLayer : public BaseModalLayer {
public:
    static ClearModalLayer* create() { return pf::createObject<ClearModalLayer>(); }

    bool init() override;
    void addListener() override;
    virtual const std::function<void()>& getOnTap() const { return onTap; }
    virtual void setOnTap(const std::function<void()>& fn) { onTap = fn; }

    void show();

    bool isTapReady() const { return tapReady; }
    pf::Node* getContentNode() const { return contentNode; }
    pf::Timeline* getTimeline() const { return timeline; }

    ClearModalLayer() = default;

protected:
    ~ClearModalLayer() override = default;

private:
    bool onTouchBegan();

    std::function<void()> onTap;
    pf::Node* contentNode = nullptr;   // child
    pf::Timeline* timeline = nullptr;  // runs on contentNode
    bool tapReady = false;
};
