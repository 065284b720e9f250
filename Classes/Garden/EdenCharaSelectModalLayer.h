// EdenCharaSelectModalLayer: the choice of a life for a level-up machine. It dims the screen below it and takes every touch until it closes.
#pragma once

#include "Framework/BaseModalLayer.h"

#include <functional>

class EdenCharaSelectModalLayer : public BaseModalLayer {
public:
    static EdenCharaSelectModalLayer* create() { return pf::createObject<EdenCharaSelectModalLayer>(); }
    bool init() override { return BaseModalLayer::init(); }
    void show() {}
    // Closes the dialog; a second call does nothing.
    void hide();
    bool isClosing() const { return closing; }
    // Called with the id of the life whose level-up button was tapped.
    void setOnSelectedCell(std::function<void(int)> fn) { onSelectedCell = std::move(fn); }
    const std::function<void(int)>& getOnSelectedCell() const { return onSelectedCell; }

    EdenCharaSelectModalLayer() = default;

protected:
    ~EdenCharaSelectModalLayer() override = default;

private:
    bool closing = false;
    std::function<void(int)> onSelectedCell;
};
