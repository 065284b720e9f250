// GodAbilityModalLayer: the god's abilities (the garden puts it in its dialog container with tag 2): one row
// per ability with its level's text, its price in cards and its button, and the cards held. The panel
// slides in and out as every menu dialog does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Framework/BaseMenuModalLayer.h"
#include "Garden/GardenDelegates.h"
#include "Manager/GodAbilityTableData.h"

namespace pf::ui {
class ListView;
}

class GodAbilityModalLayer;

class GodAbilityModalLayer : public BaseMenuModalLayer {
public:
    static GodAbilityModalLayer* create() { return pf::createObject<GodAbilityModalLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual GodAbilityModalLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(GodAbilityModalLayerDelegate* d) { delegate = d; }

    // One row per ability of the table, found by its type (the item's tag).
    void redrawAllListItem();
    void redrawListItem(ConstEnum::GodAbilityType type);
    void redrawHasTicket();

private:
    GodAbilityModalLayerDelegate* delegate = nullptr;  // the garden screen, not owned
    std::vector<GodAbilityTableData> rows;
    pf::ui::ListView* listView = nullptr;  // in the panel
    uint64_t ticketListener = 0;

public:
    GodAbilityModalLayer() = default;

protected:
    ~GodAbilityModalLayer() override = default;
};
