/*
 * Shows a string through one bitmap-font Label child and keeps the widget as large as that label.
 * Text and font name are stored beside the label, so text set before there is a font appears once
 * setFont builds one. Both setFont and setString end in refit.
 */
#include "ui/BitmapText.h"

#include "scene/Label.h"

namespace pf::ui {

bool BitmapText::init() {
    return Widget::init();
}

bool BitmapText::init(const std::string& text, const std::string& fnt) {
    if (!init()) return false;
    text_ = text;
    return setFont(fnt);
}

bool BitmapText::setFont(const std::string& fnt) {
    // The new label is built before the old one is removed, so a failed load leaves label, name
    // and size untouched.
    Label* l = Label::createBitmap(fnt, text_);
    if (!l) return false;
    if (label_) removeChild(label_, true);
    label_ = l;
    fnt_ = fnt;
    addChild(label_);
    refit();
    return true;
}

void BitmapText::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    refit();
}

void BitmapText::refit() {
    if (!label_) return;
    Size s = label_->contentSize();
    Node::setContentSize(s);
    label_->setPosition(Point(s.width * 0.5f, s.height * 0.5f));
}

void BitmapText::copyProperties(const Widget* from) {
    if (const auto* t = dynamic_cast<const BitmapText*>(from)) {
        text_ = t->text_;
        if (!t->fnt_.empty()) setFont(t->fnt_);
    }
    Widget::copyProperties(from);
}

std::string BitmapText::describe() const {
    return Widget::describe() + " text=\"" + text_ + "\"";
}

}  // namespace pf::ui

namespace pf::ui {
bool BitmapText::isOwnPart(const Node* child) const {
    return child == static_cast<const Node*>(label_);
}
}  // namespace pf::ui
