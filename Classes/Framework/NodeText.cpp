/*
 * Tries three text widget types in turn with dynamic_cast and sets the string on the first one
 * that matches.
 */
#include "Framework/NodeText.h"

#include "scene/Label.h"
#include "ui/BitmapText.h"
#include "ui/Text.h"

void setNodeText(pf::Node* node, const std::string& text) {
    if (node == nullptr) return;
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) {
        t->setString(text);
    } else if (auto* b = dynamic_cast<pf::ui::BitmapText*>(node)) {
        b->setString(text);
    } else if (auto* l = dynamic_cast<pf::Label*>(node)) {
        l->setString(text);
    }
}
