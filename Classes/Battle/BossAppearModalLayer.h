// BossAppearModalLayer: the introduction of a sin's boss. It darkens the screen, shows the
// boss's full picture and name plate by its file's timeline, and closes itself one second
// after the timeline's "DidShowName"; touches meanwhile are swallowed.
#pragma once

#include <functional>

#include "Core/ConstEnum.h"
#include "Framework/BaseModalLayer.h"

class BossAppearModalLayer : public BaseModalLayer {
public:
    static BossAppearModalLayer* create(ConstEnum::Tsumi tsumi);

    virtual const std::function<void()>& getDidHide() const { return didHide; }
    virtual void setDidHide(const std::function<void()>& fn) { didHide = fn; }
    virtual bool init(ConstEnum::Tsumi tsumi);

    void show();
    void hide();

    pf::Node* getContentNode() const { return contentNode; }

    BossAppearModalLayer() = default;

protected:
    ~BossAppearModalLayer() override = default;

private:
    using BaseModalLayer::init;
    void onFrameEvent(const std::string& name);

    std::function<void()> didHide;
    pf::Node* contentNode = nullptr;  // child
};
