// GodLevelNode: the god-level badge of the garden (the level, a bar of the way to the next
// one, or "max"); a tap on it reports to the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class GodLevelNode : public pf::Node, public pf::CallbackHandler {
public:
    static GodLevelNode* create() { return pf::createObject<GodLevelNode>(); }
    bool init() override { return pf::Node::init(); }

    // Its button "btn_god" runs the function set here; the level and its bar follow every
    // change of the god level.
    void onEnter() override;
    void onExit() override;
    void redrawLevel();
    // The bar's share of the way from the level's start to the next level, 0 to 100.
    static float barPercent(int total, int levelStart, int nextLevelAt);
    virtual const std::function<void()>& getonClickGod() const { return onClickGod; }
    virtual void setonClickGod(std::function<void()> fn) { onClickGod = std::move(fn); }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    GodLevelNode() = default;

protected:
    ~GodLevelNode() override = default;

private:
    std::function<void()> onClickGod;
    uint64_t levelListener = 0;
};

class GodLevelNodeReader : public T_NodeReader<GodLevelNodeReader, GodLevelNode> {
public:
    GodLevelNodeReader() {}
    ~GodLevelNodeReader() override {}
};
