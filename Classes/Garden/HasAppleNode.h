// HasAppleNode: the garden's apple counter: the apples held and the storehouse capacity,
// redrawn on their change events, with a bounce when a harvest arrives.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class HasAppleNode : public pf::Node, public pf::CallbackHandler {
public:
    static constexpr int kBounceTag = 99;

    static HasAppleNode* create() { return pf::createObject<HasAppleNode>(); }
    bool init() override { return pf::Node::init(); }
    void onEnter() override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    void updateCurrent();
    void updateMax();
    void drawCurrent(float apples);
    void drawMax(float capacity);
    void doAddAnimation();
    float getCurrentTextScale() const { return currentTextScale; }

    HasAppleNode() = default;

protected:
    ~HasAppleNode() override = default;

private:
    float currentTextScale = 1.f;
    bool listening = false;
};

class HasAppleNodeReader : public T_NodeReader<HasAppleNodeReader, HasAppleNode> {
public:
    HasAppleNodeReader() {}
    ~HasAppleNodeReader() override {}
};
