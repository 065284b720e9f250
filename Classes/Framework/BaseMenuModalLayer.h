// BaseMenuModalLayer: the base of the menu dialogs. Its panel is a scene file whose root is
// a BaseMenuModalNode; the panel waits one visible height above the screen, slides down to
// rest 100 points above the centre and slides back up when the dialog closes.
#pragma once

#include <string>

#include "Framework/BaseMenuModalNode.h"
#include "Framework/BaseModalLayer.h"

class BaseMenuModalLayer : public BaseModalLayer {
public:
    static BaseMenuModalLayer* create() { return pf::createObject<BaseMenuModalLayer>(); }

    bool init() override;

    // Loads the panel into modalNode and parks it above the screen. The subclass fills the
    // panel and adds it as its child itself. A file whose root is not a BaseMenuModalNode
    // leaves modalNode empty (with a warning): show() and hide() then only close the dialog.
    void createModalNode(std::string path);
    void show();
    void hide();

    BaseMenuModalNode* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

    BaseMenuModalLayer() = default;

protected:
    ~BaseMenuModalLayer() override;

    BaseMenuModalNode* modalNode = nullptr;  // retained while set

private:
    bool closing = false;
};
