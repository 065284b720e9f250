// HelpEdenModalLayer: the garden's picture guide. Its page ("nodes/HelpEdenNode.csb") drops
// in from one screen above to rest 50 points above the centre; its close button works once
// the drop-in has ended and sends the page back up before the dialog leaves.
#pragma once

#include "Framework/BaseModalLayer.h"

class HelpEdenModalLayer : public BaseModalLayer {
public:
    static HelpEdenModalLayer* create() { return pf::createObject<HelpEdenModalLayer>(); }

    bool init() override;
    void show();
    void hide();

    pf::Node* getPanel() const { return panel; }
    bool isClosable() const { return closable; }

    HelpEdenModalLayer() = default;

protected:
    ~HelpEdenModalLayer() override;

private:
    pf::Node* panel = nullptr;  // child
    bool closable = false;
    bool closing = false;
};
