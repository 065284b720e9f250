/*
 * Builds one list item per row of the ability table and shows the player's tickets above them.
 * Rows and items are tied together by the ability type, stored as the item's tag, so either can be
 * found without relying on position. A tap on an item's button is only reported to the delegate;
 * levels and tickets are read afresh from the managers at each redraw. The ticket texts follow a
 * notification while the panel is on stage, but the items change only when a redraw is asked for.
 */
#include "Garden/GodAbilityModalLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "ui/ListView.h"

namespace {

constexpr const char* kFile = "nodes/menu_modal/GodAbilityModalNode.csb";

bool isExchange(int type) {
    return type >= 7 && type <= 10;
}

void showChild(pf::Node* parent, const char* name, bool visible) {
    if (pf::Node* n = parent == nullptr ? nullptr : parent->childByName(name)) n->setVisible(visible);
}

}  // namespace

bool GodAbilityModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    // The panel's card pictures are frames of the god menu's sheet, which nothing else on the
    // garden loads.
    pf::SpriteFrames::instance().addSheet("images/god_menu/god_menu.plist");
    createModalNode(kFile);
    if (modalNode == nullptr) return false;
    modalNode->setTitle("神の能力");
    // The template row is taken out of the panel so that it is not displayed itself; the Ref keeps
    // it alive for the appendItem calls below.
    pf::Ref<pf::ui::Widget> item(dynamic_cast<pf::ui::Widget*>(modalNode->childByName("list_item")));
    if (item) modalNode->removeChild(item.get(), true);
    listView = dynamic_cast<pf::ui::ListView*>(modalNode->childByName("list_view"));
    if (listView == nullptr || !item) {
        // The panel still opens, just without rows. listView may stay null from here on, which
        // redrawListItem allows for.
        pf::warn("scene_file", std::string(kFile) + ": list_view or list_item missing");
        addChild(modalNode);
        return true;
    }
    listView->setScrollBarEnabled(false);
    rows = GodAbilityTableDataManager::getInstance()->getDatas();
    for (const GodAbilityTableData& row : rows) {
        const int type = static_cast<int>(row.type);
        // The same range as in redrawAllListItem; a wider range of types has to be changed in both
        // places.
        if (type < 1 || type > 10) continue;
        pf::ui::Widget* listItem = listView->appendItem(item.get());
        if (listItem == nullptr) continue;
        listItem->setVisible(true);
        listItem->setTag(type);
        if (auto* btn = dynamic_cast<pf::ui::Widget*>(listItem->childByName("btn"))) {
            btn->setTouchHandler([this, type](pf::ui::Widget*, pf::ui::TouchEvent e) {
                if (e != pf::ui::TouchEvent::Ended || delegate == nullptr) return;
                // The delegate may close this panel while handling the tap, so the reference holds
                // it until the call returns.
                pf::Ref<GodAbilityModalLayer> keep(this);
                delegate->onClickGodAbitily_GodAbilityModalLayerDelegate(this,
                                                                         static_cast<ConstEnum::GodAbilityType>(type));
            });
        }
        // Possible only after setTag, because the redraw finds the item by its tag.
        redrawListItem(row.type);
    }
    addChild(modalNode);
    // The listener reports later changes only, so the first values are written here.
    redrawHasTicket();
    return true;
}

void GodAbilityModalLayer::onEnter() {
    BaseMenuModalLayer::onEnter();
    // Zero means not registered, which prevents a second listener if one is still held; onExit
    // resets it so that entering again registers anew.
    if (ticketListener == 0)
        ticketListener = pf::Stage::instance().events().on(
            UserDataNotification::DidChangeHasTicket, [this]() { redrawHasTicket(); }, this);
}

void GodAbilityModalLayer::onExit() {
    if (ticketListener != 0) pf::Stage::instance().events().off(ticketListener);
    ticketListener = 0;
    BaseMenuModalLayer::onExit();
}

void GodAbilityModalLayer::redrawHasTicket() {
    if (modalNode == nullptr) return;
    UserDataManager* u = UserDataManager::getInstance();
    setNodeText(modalNode->childByName("text_gold"),
                UtilNumber::stringWithDigit(u->getHasTicket(ConstEnum::CurrencyType::Gold)));
    setNodeText(modalNode->childByName("text_silver"),
                UtilNumber::stringWithDigit(u->getHasTicket(ConstEnum::CurrencyType::Silver)));
    setNodeText(modalNode->childByName("text_bronze"),
                UtilNumber::stringWithDigit(u->getHasTicket(ConstEnum::CurrencyType::Bronze)));
}

// Useful after tickets are spent, since one price paid can disable the buttons of other rows in
// the same currency.
void GodAbilityModalLayer::redrawAllListItem() {
    for (int type = 1; type <= 10; ++type) redrawListItem(static_cast<ConstEnum::GodAbilityType>(type));
}

void GodAbilityModalLayer::redrawListItem(ConstEnum::GodAbilityType abilityType) {
    const int type = static_cast<int>(abilityType);
    if (listView == nullptr) return;
    // Rows and items are matched by type: a table with a row missing or out of place shows
    // each row on its own item.
    const GodAbilityTableData* row = nullptr;
    // Both searches run to the end, so with a repeated type the last match counts.
    for (const GodAbilityTableData& r : rows)
        if (static_cast<int>(r.type) == type) row = &r;
    pf::ui::Widget* item = nullptr;
    for (pf::ui::Widget* w : listView->items())
        if (w->tag() == type) item = w;
    if (row == nullptr || item == nullptr) return;
    const int level = GodDataManager::getInstance()->getAbilityLevel(abilityType);
    setNodeText(item->childByName("title"), row->name);
    setNodeText(item->childByName("current"), row->getDesc(level));
    auto* btn = dynamic_cast<pf::ui::Widget*>(item->childByName("btn"));
    const int price = row->getRequireLevelUp(level);
    if (btn != nullptr) {
        // Having exactly the price is enough: at a price of 30, 30 tickets enable the button and
        // 29 do not.
        btn->setEnabled(UserDataManager::getInstance()->getHasTicket(row->currency) >= price);
        if (auto* card = dynamic_cast<pf::Sprite*>(btn->childByName("card"))) {
            // Any currency other than bronze and silver gets the gold card.
            const char* frame = row->currency == ConstEnum::CurrencyType::Bronze   ? "gm_normal.png"
                                : row->currency == ConstEnum::CurrencyType::Silver ? "gm_siver.png"
                                                                                   : "gm_gold.png";
            card->setFrame(frame);
        }
        setNodeText(btn->childByName("text"), UtilNumber::stringWithDigit(price));
    }
    // Types 7 to 10 are bought rather than levelled, so they leave before the maximum level check
    // and keep their button without the before and after values.
    if (isExchange(type)) {
        showChild(item, "btn_max", false);
        showChild(item, "btn", true);
        if (pf::Node* title = btn == nullptr ? nullptr : btn->childByName("title_text")) {
            setNodeText(title, "購入");
            title->setPosition(title->position().x, 64);
        }
        showChild(btn, "effect_text", false);
        showChild(btn, "effect_after_text", false);
        showChild(btn, "arrow", false);
        return;
    }
    // Returning here also keeps the lines below from asking for the value of a level beyond the
    // last.
    if (row->isMaxLevel(level)) {
        showChild(item, "btn_max", true);
        showChild(item, "btn", false);
        return;
    }
    if (btn != nullptr) {
        setNodeText(btn->childByName("effect_text"), row->getStringValue(level));
        setNodeText(btn->childByName("effect_after_text"), row->getStringValue(level + 1));
    }
    // Both are set explicitly, because the item may have been drawn in another state before.
    showChild(item, "btn", true);
    showChild(item, "btn_max", false);
}
