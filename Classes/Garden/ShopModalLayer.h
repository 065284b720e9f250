// ShopModalLayer: the shop (the garden puts it in its dialog container with tag 2). One row
// per shop table entry in table order, without the once-only packs already bought; a row's
// button reports the row id through onClickItem. The panel slides in and out as every menu
// dialog does.
#pragma once

#include <functional>

#include "Framework/BaseMenuModalLayer.h"

class ShopModalLayer : public BaseMenuModalLayer {
public:
    using ClickItemFn = std::function<void(pf::Node* sender, int rowId)>;

    static ShopModalLayer* create() { return pf::createObject<ShopModalLayer>(); }
    bool init() override;

    virtual const ClickItemFn& getOnClickItem() const { return onClickItem; }
    virtual void setOnClickItem(ClickItemFn fn) { onClickItem = std::move(fn); }

    ShopModalLayer() = default;

protected:
    ~ShopModalLayer() override = default;

private:
    ClickItemFn onClickItem;
};
