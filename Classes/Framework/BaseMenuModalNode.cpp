#include "Framework/BaseMenuModalNode.h"

#include "base/Trace.h"
#include "ui/Text.h"

bool BaseMenuModalNode::init() {
    return pf::Node::init();
}

void BaseMenuModalNode::onEnter() {
    pf::Node::onEnter();
    pf::Node* bg = childByName("bg");
    // The layout pass places each child of "bg" that carries layout settings against the
    // current size of "bg".
    if (bg != nullptr) bg->doLayout();
}

void BaseMenuModalNode::setTitle(std::string title) {
    pf::Node* bg = childByName("bg");
    pf::Node* holder = bg ? bg->childByName("title") : nullptr;
    auto* text = holder ? dynamic_cast<pf::ui::Text*>(holder->childByName("text")) : nullptr;
    if (text == nullptr) {
        pf::warn("menu_panel", "no bg/title/text to hold the title \"" + title + "\"");
        return;
    }
    text->setString(title);
}
