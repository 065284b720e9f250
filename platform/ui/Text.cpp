/*
 * Wraps a label in a widget whose size follows the text unless an area fixes it. Setters that can
 * change the measured size pass the value to label_ and then call refit(), which sets the widget's
 * size and centres the label. Most methods use label_ directly, so init() must have succeeded
 * first; setContentSize() also works before the label exists.
 */
#include "ui/Text.h"

#include <algorithm>

#include "scene/Label.h"

namespace pf::ui {

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::create("", "", 20.f);
    if (!label_) return false;
    addChild(label_);
    refit();
    return true;
}

bool Text::init(const std::string& text, const std::string& font, float size) {
    if (!init()) return false;
    label_->setFont(font, size);
    label_->setString(text);
    refit();
    return true;
}

void Text::refit() {
    // Each axis is decided on its own, and 0 means free: area 200 x 0 with a label of 150 x 24
    // gives 200 x 24 and a label position of (100, 12).
    Size s = label_->contentSize();
    if (area_.width > 0.f) s.width = area_.width;
    if (area_.height > 0.f) s.height = area_.height;
    // The Node version is called on purpose: this class's own setContentSize() would take the size
    // as a new area or ignore it.
    Node::setContentSize(s);
    label_->setPosition(Point(s.width * 0.5f, s.height * 0.5f));
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    refit();
}
const std::string& Text::string() const {
    return label_->string();
}
void Text::setFont(const std::string& font) {
    label_->setFont(font);
    refit();
}
const std::string& Text::font() const {
    return label_->font();
}
void Text::setFont(const std::string& font, float size) {
    label_->setFont(font, size);
    refit();
}
void Text::setFontSize(float size) {
    label_->setFontSize(size);
    refit();
}
float Text::fontSize() const {
    return label_->fontSize();
}
void Text::setTextColor(const Rgba& color) {
    label_->setTextColor(color);
}
const Rgba& Text::textColor() const {
    return label_->textColor();
}
void Text::setHAlign(HAlign a) {
    label_->setHAlign(a);
}
void Text::setVAlign(VAlign a) {
    label_->setVAlign(a);
}
HAlign Text::hAlign() const {
    return label_->hAlign();
}
VAlign Text::vAlign() const {
    return label_->vAlign();
}
void Text::setOutline(const Rgba& color, float width) {
    label_->setOutline(color, width);
    refit();
}
void Text::setLineHeight(float height) {
    label_->setLineHeight(height);
    refit();
}

void Text::setArea(const Size& area) {
    // A negative side becomes 0 and so follows the label again; (-5, 60) leaves the width free and
    // fixes the height at 60.
    area_ = Size(area.width < 0.f ? 0.f : area.width, area.height < 0.f ? 0.f : area.height);
    label_->setBox(area_);
    refit();
}

Size Text::textSize() const {
    return label_->contentSize();
}

void Text::setContentSize(const Size& size) {
    if (!label_) {
        Node::setContentSize(size);
        return;
    }
    // A text that sizes itself keeps doing so (a size from a scene file does not box it in);
    // one with an area takes the size as its new area.
    if (area_.width <= 0.f && area_.height <= 0.f) return;
    // Keeps a free axis free: with area 200 x 0 and a current size of 200 x 24, setting 200 x 24
    // again must not fix the height at 24.
    if (size == contentSize()) return;
    area_ = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    label_->setBox(area_);
    refit();
}

void Text::copyProperties(const Widget* from) {
    // The plain properties first: their size would otherwise become a fixed area.
    Widget::copyProperties(from);
    if (const auto* t = dynamic_cast<const Text*>(from)) {
        label_->setFont(t->font(), t->fontSize());
        label_->setString(t->string());
        label_->setTextColor(t->textColor());
        label_->setHAlign(t->hAlign());
        label_->setVAlign(t->vAlign());
        label_->setLineHeight(t->label_->customLineHeight());
        // A source without an outline leaves this text's own outline as it is.
        if (t->label_->outlineWidth() > 0.f) label_->setOutline(t->label_->outlineColor(), t->label_->outlineWidth());
        area_ = t->area_;
        label_->setBox(area_);
        refit();
    }
}

std::string Text::describe() const {
    std::string out = Widget::describe() + " text=\"";
    // Line breaks are written as a backslash and n, so the description's text stays on one line.
    for (char ch : label_->string()) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out + "\"";
}

}  // namespace pf::ui

namespace pf::ui {
bool Text::isOwnPart(const Node* child) const {
    return child == static_cast<const Node*>(label_);
}
}  // namespace pf::ui
