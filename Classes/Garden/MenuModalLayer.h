// MenuModalLayer: the garden menu (the garden puts it in its dialog container with tag 2). The panel slides in
// and out as every menu dialog does.
#pragma once

#include "Framework/BaseMenuModalLayer.h"

class MenuModalLayer : public BaseMenuModalLayer {
public:
    static MenuModalLayer* create() { return pf::createObject<MenuModalLayer>(); }
    bool init() override;
    // Closes the page opened inside the menu; the menu itself stays.
    void hideChildModalNode();

    MenuModalLayer() = default;

protected:
    ~MenuModalLayer() override = default;
};
