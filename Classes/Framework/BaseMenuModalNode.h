// BaseMenuModalNode: the root class of the menu-panel scene files under "nodes/menu_modal/".
// A panel has a background "bg" holding "title" › "text"; the background's children are laid
// out again against its size whenever the panel enters the screen.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class BaseMenuModalNode : public pf::Node {
public:
    static BaseMenuModalNode* create() { return pf::createObject<BaseMenuModalNode>(); }

    bool init() override;
    void onEnter() override;

    // Writes the panel's title into "bg" › "title" › "text"; nothing when the panel lacks them.
    void setTitle(std::string title);

    BaseMenuModalNode() = default;

protected:
    ~BaseMenuModalNode() override = default;
};

class BaseMenuModalNodeReader : public T_NodeReader<BaseMenuModalNodeReader, BaseMenuModalNode> {
public:
    BaseMenuModalNodeReader() {}
    ~BaseMenuModalNodeReader() override {}
};
