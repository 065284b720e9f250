/*
 * Loads the roulette's help panel and swaps the texts of two rows for wrapping labels, then lays
 * the list out again around the new heights. A missing panel fails init, while a missing list or
 * text is passed over.
 */
#include "Garden/RouletteInfoModalLayer.h"

#include "Core/Const.h"
#include "scene/Label.h"
#include "ui/ListView.h"
#include "ui/Text.h"

bool RouletteInfoModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    setOpacity(0);
    createModalNode("nodes/menu_modal/RouletteInfoModalNode.csb");
    if (modalNode == nullptr) return false;
    modalNode->setTitle("ルーレットについて");

    if (auto* list = dynamic_cast<pf::ui::ListView*>(modalNode->childByName("list_view"))) {
        list->setScrollBarEnabled(false);
        for (size_t index : {size_t{1}, size_t{3}}) {
            pf::ui::Widget* item = list->item(index);
            auto* text = item ? dynamic_cast<pf::ui::Text*>(item->childByName("text")) : nullptr;
            if (text == nullptr) continue;
            text->setVisible(false);
            // Width is fixed and height 0 leaves it open, so the label's content size gives the
            // wrapped height used below.
            pf::Label* label =
                pf::Label::create(text->string(), Const::FONT_NORMAL_NAME, 31, pf::Size(text->contentSize().width, 0),
                                  pf::HAlign::Left, pf::VAlign::Top);
            if (label == nullptr) continue;
            label->setLineHeight(41);
            label->setTextColor(text->textColor());
            label->setAnchor(pf::Point(0.f, 1.f));
            // With the anchor at the top left, y equal to the label's height puts its bottom edge
            // at 0, the foot of the resized row.
            label->setPosition(text->position().x, label->contentSize().height);
            item->addChild(label);
            item->setContentSize(pf::Size(item->contentSize().width, label->contentSize().height));
            item->doLayout();
        }
        list->doLayout();
    }
    addChild(modalNode);
    return true;
}
