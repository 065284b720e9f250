// GodLevelNode: the god-level badge of the garden; a tap on it reports to the screen.
#pragma once

#include <functional>
#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class GodLevelNode : public pf::Node, public pf::CallbackHandler {
public:
    static GodLevelNode* create() { return pf::createObject<GodLevelNode>(); }
    bool init() override { return pf::Node::init(); }

    // Its button "btn_god" runs the function set here.
    void onEnter() override;
    virtual const std::function<void()>& getonClickGod() const { return onClickGod; }
    virtual void setonClickGod(std::function<void()> fn) { onClickGod = std::move(fn); }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    GodLevelNode() = default;

protected:
    ~GodLevelNode() override = default;

private:
    std::function<void()> onClickGod;
};

class GodLevelNodeReader : public T_NodeReader<GodLevelNodeReader, GodLevelNode> {
public:
    GodLevelNodeReader() {}
    ~GodLevelNodeReader() override {}
};
