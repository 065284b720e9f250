/*
 * Fills the shop panel with one row per shop entry, cloned from a normal or a big template, and
 * reports a tapped buy button to onClickItem by the entry's id. The layer itself sells nothing.
 * The templates are taken out of the panel before the rows are made, and live only as long as init
 * runs.
 */
#include "Garden/ShopModalLayer.h"

#include <string>

#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/ShopTableDataManager.h"
#include "base/Log.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

constexpr const char* kFile = "nodes/menu_modal/ShopModalNode.csb";

void loadFrame(pf::Node* node, const std::string& frame) {
    if (auto* image = dynamic_cast<pf::ui::ImageView*>(node))
        image->setImage(frame, pf::ImageSource::Frame);
    else if (auto* sprite = dynamic_cast<pf::Sprite*>(node))
        sprite->setFrame(frame);
}

// The Ref must take hold before the removal, or the panel could release the widget's last
// reference. Null when the name is missing or not a widget.
pf::Ref<pf::ui::Widget> takeTemplate(pf::Node* modalNode, const char* name) {
    pf::Ref<pf::ui::Widget> row(dynamic_cast<pf::ui::Widget*>(modalNode->childByName(name)));
    if (row) modalNode->removeChild(row.get(), true);
    return row;
}

}  // namespace

bool ShopModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode(kFile);
    if (modalNode == nullptr) return false;
    modalNode->setTitle("ショップ");

    const pf::Ref<pf::ui::Widget> item = takeTemplate(modalNode, "list_item");
    const pf::Ref<pf::ui::Widget> bigItem = takeTemplate(modalNode, "list_item_big");
    auto* list = dynamic_cast<pf::ui::ListView*>(modalNode->childByName("list_view"));
    if (list == nullptr || !item || !bigItem) {
        pf::warn("scene_file", std::string(kFile) + ": list_view, list_item or list_item_big missing");
        // Unlike a panel that fails to load, missing parts do not fail init: the dialog opens with
        // its title and no rows added.
        addChild(modalNode);
        return true;
    }
    list->setScrollBarEnabled(false);

    for (const ShopTableData& data : ShopTableDataManager::getInstance()->getDatas()) {
        const std::string id = std::to_string(data.id);
        pf::ui::Widget* row = list->appendItem(data.isBig ? bigItem.get() : item.get());
        if (row == nullptr) continue;
        row->setVisible(true);
        if (data.isBig) loadFrame(row->childByName("fukidashi"), "shop_fukidashi_" + id + ".png");
        setNodeText(row->childByName("title"), data.title);
        setNodeText(row->childByName("sub_title"), data.subTitle);
        if (pf::Node* price = row->childByName("price"))
            setNodeText(price->childByName("text"), "￥" + UtilNumber::stringWithDigit(data.price));
        // Pictures go by id and size: id 3 loads "shop_icon_3.png", or "shop_icon_big_3.png" for a
        // big row.
        loadFrame(row->childByName("icon"), (data.isBig ? "shop_icon_big_" : "shop_icon_") + id + ".png");
        if (auto* btn = dynamic_cast<pf::ui::Widget*>(row->childByName("btn"))) {
            // The handler outlives the loop, so it keeps the plain id and not a reference to data.
            const int rowId = data.id;
            btn->setTouchHandler([this, rowId](pf::ui::Widget*, pf::ui::TouchEvent e) {
                if (e != pf::ui::TouchEvent::Ended) return;
                SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
                if (onClickItem) onClickItem(this, rowId);
            });
        }
    }
    addChild(modalNode);
    return true;
}
