/*
 * Keeps up to three face sprites and a title label as children, and shows one face at a time,
 * picked from the enabled and highlighted state. The image setters swap a face through setFace and
 * then run updateFaces, which redoes visibility, scale and tint and ends in placeParts for the
 * positions. The press and enabled hooks run the same updateFaces, so the look is recomputed from
 * state each time.
 */
#include "ui/Button.h"

#include "scene/Label.h"

namespace pf::ui {

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled, Source source) {
    if (!init()) return false;
    loadImages(normal, pressed, disabled, source);
    return true;
}

void Button::loadImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                        Source source) {
    // Slots are 0 normal, 1 pressed, 2 disabled. Normal goes first because it decides the button's
    // size; a later face does so only while slot 0 is empty.
    setFace(0, normal, source);
    setFace(1, pressed, source);
    setFace(2, disabled, source);
    updateFaces();
}

void Button::setNormalImage(const std::string& name, Source source) {
    setFace(0, name, source);
    updateFaces();
}
void Button::setPressedImage(const std::string& name, Source source) {
    setFace(1, name, source);
    updateFaces();
}
void Button::setDisabledImage(const std::string& name, Source source) {
    setFace(2, name, source);
    updateFaces();
}

void Button::setFace(int which, const std::string& name, Source source) {
    // The old face goes before the new one is loaded, so an empty or missing name leaves the slot
    // null and its name empty.
    if (faces_[which]) {
        removeChild(faces_[which], true);
        faces_[which] = nullptr;
    }
    faceNames_[which].clear();
    if (name.empty()) return;
    Sprite* s = source == Source::Frame ? Sprite::createFromFrame(name) : Sprite::create(name);
    if (!s) return;  // warned by Sprite
    faceNames_[which] = name;
    faceSources_[which] = source;
    faces_[which] = s;
    addChild(s, -1);
    // The Node version is called, which skips placeParts, so callers must run updateFaces once
    // their faces are set. With no normal face, an 80 x 40 pressed face makes the button 80 x 40.
    if (sizeFromFace_ && (which == 0 || !faces_[0])) Node::setContentSize(s->contentSize());
}

Sprite* Button::shownFace() const {
    // Each test falls through when its face is absent: a disabled button with no disabled face
    // shows the normal one, and the last line takes whatever is left.
    if (!isEnabled() && faces_[2]) return faces_[2];
    if (isEnabled() && isHighlighted() && faces_[1]) return faces_[1];
    if (faces_[0]) return faces_[0];
    return faces_[1] ? faces_[1] : faces_[2];
}

void Button::updateFaces() {
    Sprite* shown = shownFace();
    // With the default zoom of 0.1 a pressed face is drawn at 1.1. The scale is set outright, not
    // multiplied, so repeated calls do not add up.
    float s = isEnabled() && isHighlighted() ? 1.f + zoom_ : 1.f;
    for (Sprite* f : faces_) {
        if (!f) continue;
        f->setVisible(f == shown);
        f->setScale(f == shown ? s : 1.f);
        // Without its own disabled face a disabled or dark button shows its normal face greyed.
        bool grey = (!isEnabled() && !faces_[2]) || !isBright();
        f->setColor(grey && f == shown ? Rgb::Grey : Rgb::White);
    }
    if (title_) title_->setScale(s);
    placeParts();
}

void Button::placeParts() {
    Point mid(contentSize().width * 0.5f, contentSize().height * 0.5f);
    for (Sprite* f : faces_)
        if (f) f->setPosition(mid);
    if (title_) title_->setPosition(mid);
}

void Button::setContentSize(const Size& size) {
    Node::setContentSize(size);
    placeParts();
}

void Button::ensureTitle() {
    // The title is created on first use. The font setters store their value before calling this,
    // so a new label starts with it.
    if (title_) return;
    title_ = Label::create("", titleFont_, titleFontSize_, Size(), HAlign::Center, VAlign::Center);
    if (title_) addChild(title_, 1);
    placeParts();
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    if (title_) title_->setString(text);
}

std::string Button::titleText() const {
    return title_ ? title_->string() : std::string();
}

void Button::setTitleFont(const std::string& font) {
    titleFont_ = font;
    ensureTitle();
    if (title_) title_->setFont(font);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    ensureTitle();
    if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(const Rgba& color) {
    ensureTitle();
    if (title_) title_->setTextColor(color);
}

bool Button::isOwnPart(const Node* child) const {
    return child == faces_[0] || child == faces_[1] || child == faces_[2] || child == title_;
}

void Button::copyProperties(const Widget* from) {
    const auto* b = dynamic_cast<const Button*>(from);
    if (b) {
        // An empty source name clears the face here too, since setFace drops the old sprite first.
        for (int i = 0; i < 3; ++i) setFace(i, b->faceNames_[i], b->faceSources_[i]);
        zoom_ = b->zoom_;
        if (b->title_) {
            titleFont_ = b->titleFont_;
            titleFontSize_ = b->titleFontSize_;
            ensureTitle();
            if (title_) {
                title_->setString(b->title_->string());
                title_->setTextColor(b->title_->textColor());
            }
        }
    }
    Widget::copyProperties(from);
    // Runs after the base copy so that the faces follow whatever state it left.
    updateFaces();
}

std::string Button::describe() const {
    std::string out = Widget::describe();
    if (Sprite* f = shownFace()) out += " face=\"" + f->imageName() + "\"";
    if (title_ && !title_->string().empty()) out += " title=\"" + title_->string() + "\"";
    return out;
}

}  // namespace pf::ui
