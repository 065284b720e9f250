// GodLevelUpModalLayer: tells the player the god level has risen, from the old level to the
// new one ("nodes/GodLevelUpModalNode.csb"). Its OK runs the caller's function once, then the
// dialog pops out and removes itself.
#pragma once

#include <functional>

#include "Framework/BaseModalLayer.h"

class GodLevelUpModalLayer : public BaseModalLayer {
public:
    static GodLevelUpModalLayer* create(int level, int beforeLevel) {
        return pf::createObject<GodLevelUpModalLayer>(level, beforeLevel);
    }

    virtual const std::function<void()>& getOnClick() const { return onClick; }
    virtual void setOnClick(const std::function<void()>& fn) { onClick = fn; }
    // False when the panel file or its "level", "before_level" or "btn" is missing.
    virtual bool init(int level, int beforeLevel);

    void show();
    // A second call does nothing.
    void hide();
    // The OK button: runs the function once and closes; a press while closing does nothing.
    void onOk();

    pf::Node* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

    GodLevelUpModalLayer() = default;

protected:
    ~GodLevelUpModalLayer() override = default;

private:
    using BaseModalLayer::init;
    std::function<void()> onClick;
    pf::Node* modalNode = nullptr;  // child
    bool closing = false;
};
