// HeaderLayer: the top bar with the player's coins (shown as souls), diamonds, crystals and
// the coin cap of the current god level. Built by its scene-file reader; it finds its
// counters by name and redraws them from the player store on the store's change events.
#pragma once

#include <functional>
#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class TouchListener;
}

class HeaderLayer : public pf::Node, public pf::CallbackHandler {
public:
    using TapFn = std::function<void()>;
    static constexpr int kBounceTag = 99;

    static HeaderLayer* create() { return pf::createObject<HeaderLayer>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual const TapFn& getOnTap() const { return onTap; }
    virtual void setOnTap(TapFn fn) { onTap = std::move(fn); }

    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;

    void drawCoin(int coins);
    void drawDiamond(int diamonds);
    void drawCrystal(int crystals);
    void drawMaxCoin(int cap);
    void doAddCoinAnimation();
    void doAddDiamondAnimation();

    float getCoinTextScale() const { return coinTextScale; }
    float getDiamondTextScale() const { return diamondTextScale; }

    HeaderLayer() = default;

protected:
    ~HeaderLayer() override = default;

private:
    // The counters may sit below a grouping node in the file; the direct child wins.
    pf::Node* part(const std::string& name) const;
    int currentCap() const;
    void bounce(const std::string& icon, const std::string& count, float countScale);

    TapFn onTap;
    float coinTextScale = 1.f;
    // The diamond count bounces back to its own scale, not the coin count's.
    float diamondTextScale = 1.f;
    bool listening = false;
};

class HeaderLayerReader : public T_NodeReader<HeaderLayerReader, HeaderLayer> {
public:
    HeaderLayerReader() {}
    ~HeaderLayerReader() override {}
};
