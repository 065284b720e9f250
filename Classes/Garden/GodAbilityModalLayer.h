// GodAbilityModalLayer: the god's abilities (the garden puts it in its dialog container with tag 2). The panel slides in
// and out as every menu dialog does.
#pragma once

#include "Framework/BaseMenuModalLayer.h"
#include "Core/ConstEnum.h"

class GodAbilityModalLayer;

class GodAbilityModalLayerDelegate {
public:
    virtual void onClickGodAbitily_GodAbilityModalLayerDelegate(GodAbilityModalLayer* sender,
                                                               ConstEnum::GodAbilityType type) = 0;

protected:
    ~GodAbilityModalLayerDelegate() = default;
};

class GodAbilityModalLayer : public BaseMenuModalLayer {
public:
    static GodAbilityModalLayer* create() { return pf::createObject<GodAbilityModalLayer>(); }
    bool init() override;
    virtual GodAbilityModalLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(GodAbilityModalLayerDelegate* d) { delegate = d; }

private:
    GodAbilityModalLayerDelegate* delegate = nullptr;   // the garden screen, not owned

public:
    GodAbilityModalLayer() = default;

protected:
    ~GodAbilityModalLayer() override = default;
};
