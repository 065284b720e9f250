#include "Garden/GodLevelNode.h"

#include "ui/Widget.h"

void GodLevelNode::onEnter() {
    pf::Node::onEnter();
    if (auto* button = dynamic_cast<pf::ui::Widget*>(childByName("btn_god"))) {
        button->setClickHandler([this](pf::ui::Widget*) {
            if (onClickGod) onClickGod();
        });
    }
}
