// CharaListModalLayer: the collection of lives. It dims the screen below it and takes every touch until it closes.
#pragma once

#include "Framework/BaseModalLayer.h"

class CharaListModalLayer : public BaseModalLayer {
public:
    static CharaListModalLayer* create() { return pf::createObject<CharaListModalLayer>(); }
    bool init() override { return BaseModalLayer::init(); }
    void show() {}
    // Closes the dialog; a second call does nothing.
    void hide();
    bool isClosing() const { return closing; }

    CharaListModalLayer() = default;

protected:
    ~CharaListModalLayer() override = default;

private:
    bool closing = false;
};
