// EdenLevelUpModalLayer: the upgrade panel of a garden facility. It dims the screen below it
// and takes every touch until it closes; the panel drops in from above and leaves upwards.
// Once it starts to hide, its buttons do nothing.
#pragma once

#include <functional>

#include "Core/ConstEnum.h"
#include "Framework/BaseModalLayer.h"

class EdenLevelUpNode;

class EdenLevelUpModalLayer : public BaseModalLayer {
public:
    static EdenLevelUpModalLayer* create(ConstEnum::EdenLevelUpType type = ConstEnum::EdenLevelUpType::Fridge);

    virtual const std::function<void()>& getOnClick() const { return onClick; }
    virtual void setOnClick(std::function<void()> fn) { onClick = std::move(fn); }
    virtual const std::function<void()>& getOnComplete() const { return onComplete; }
    virtual void setOnComplete(std::function<void()> fn) { onComplete = std::move(fn); }
    using BaseModalLayer::init;
    virtual bool init(ConstEnum::EdenLevelUpType type);

    void show();
    // Slides the panel out, then removes the dialog; a second call does nothing.
    void hide();
    bool isClosing() const { return closing; }
    EdenLevelUpNode* getPanel() const { return panel; }

    EdenLevelUpModalLayer() = default;

protected:
    ~EdenLevelUpModalLayer() override = default;

private:
    std::function<void()> onClick;
    std::function<void()> onComplete;
    EdenLevelUpNode* panel = nullptr;
    bool closing = false;
};
