// HelpEdenModalLayer: the garden's help. Its panel slides down to rest 50 points above the
// screen's centre; the close button slides it back up and the dialog leaves.
#pragma once

#include "Framework/BaseModalLayer.h"

namespace pf::ui {
class Button;
}

class HelpEdenModalLayer : public BaseModalLayer {
public:
    static HelpEdenModalLayer* create() { return pf::createObject<HelpEdenModalLayer>(); }

    bool init() override;
    void show();
    void onClickClose();

    pf::Node* getPanel() const { return panel; }
    pf::ui::Button* getCloseButton() const { return closeButton; }

    HelpEdenModalLayer() = default;

protected:
    ~HelpEdenModalLayer() override;

private:
    pf::Node* panel = nullptr;              // child
    pf::ui::Button* closeButton = nullptr;  // child of the panel
    bool closing = false;
};
