/*
 * Holds a string that is edited only at its end, one code point at a time, and mirrors it into a
 * single Label through refreshLabel. At most one box edits at a time: beginEditing makes it
 * gFocused, and endEditing or the destructor clears that. The delegate hears of typed and deleted
 * text, but not of setText or a cut by setMaxLength.
 */
#include "ui/EditBox.h"

#include "scene/Label.h"
#include "scene/TextLayout.h"
#include "ui/NineSlice.h"

namespace pf::ui {

namespace {
// A plain pointer that does not keep the box alive, so the destructor has to clear it or focused()
// would return a dead box.
EditBox* gFocused = nullptr;
}  // namespace

EditBox::~EditBox() {
    if (gFocused == this) gFocused = nullptr;
}

EditBox* EditBox::focused() {
    return gFocused;
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setClickHandler([](Widget* w) { static_cast<EditBox*>(w)->beginEditing(); });
    return true;
}

bool EditBox::init(const Size& size, NineSlice* background) {
    if (!init()) return false;
    setContentSize(size);
    if (background) {
        background_ = background;
        background->setAnchor(Point(0.5f, 0.5f));
        background->setContentSize(size);
        background->setPosition(Point(size.width * 0.5f, size.height * 0.5f));
        addChild(background, -1);
    }
    label_ = Label::create("", font_, fontSize_, Size(size.width, 0.f), HAlign::Left, VAlign::Center);
    if (!label_) return false;
    // Anchored at its left middle, the text starts at the left edge and stays vertically centred.
    label_->setAnchor(Point(0.f, 0.5f));
    label_->setPosition(Point(0.f, size.height * 0.5f));
    addChild(label_);
    refreshLabel();
    return true;
}

namespace {

std::string cut(const std::string& text, int maxLength) {
    // The limit counts code points, not bytes, so a UTF-8 sequence is never split: "éab" cut to 2
    // gives "éa", which is three bytes.
    if (maxLength <= 0) return text;
    std::vector<uint32_t> cps = TextLayout::decode(text);
    if (cps.size() <= static_cast<size_t>(maxLength)) return text;
    return TextLayout::encode(cps, 0, static_cast<size_t>(maxLength));
}

}  // namespace

void EditBox::refreshLabel() {
    if (!label_) return;
    bool showPlaceholder = text_.empty();
    // An unset placeholder font falls back to the text font. The placeholder size has no such
    // fallback and is used as it stands.
    label_->setFont(showPlaceholder && !placeholderFont_.empty() ? placeholderFont_ : font_);
    label_->setFontSize(showPlaceholder ? placeholderFontSize_ : fontSize_);
    label_->setTextColor(showPlaceholder ? placeholderColor_ : textColor_);
    label_->setString(shownText());
}

std::string EditBox::shownText() const {
    if (text_.empty()) return placeholder_;
    // One star per code point, so a character of several bytes still shows as one star.
    if (inputFlag_ == InputFlag::Password) return std::string(TextLayout::decode(text_).size(), '*');
    return text_;
}

void EditBox::setText(const std::string& text) {
    text_ = cut(text, maxLength_);
    refreshLabel();
}

void EditBox::setFont(const std::string& font, float size) {
    font_ = font;
    fontSize_ = size;
    // The first font set also becomes the placeholder's; later calls leave that one alone.
    if (placeholderFont_.empty()) placeholderFont_ = font;
    refreshLabel();
}

void EditBox::setFontColor(const Rgba& color) {
    textColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& font, float size) {
    placeholderFont_ = font;
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Rgba& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(int codePoints) {
    maxLength_ = codePoints;
    std::string c = cut(text_, maxLength_);
    if (c != text_) {
        text_ = c;
        refreshLabel();
    }
}

void EditBox::setInputFlag(InputFlag f) {
    inputFlag_ = f;
    refreshLabel();
}

void EditBox::beginEditing() {
    if (editing_ || !isEnabled()) return;
    // One keyboard: the box that had it stops editing first.
    if (gFocused && gFocused != this) gFocused->endEditing();
    editing_ = true;
    gFocused = this;
    // Holds a reference across the callback, since the delegate may release the last other one.
    // The other callbacks below do the same.
    Ref<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

bool EditBox::typeCodePoint(const std::string& codePoint) {
    if (!editing_) return false;
    std::vector<uint32_t> cps = TextLayout::decode(codePoint);
    if (cps.size() != 1) return false;
    // Tested before the length limit, so a full box still accepts return.
    if (cps[0] == '\n' || cps[0] == '\r') {
        pressReturn();
        return false;
    }
    // With a limit of 3 and three code points present, the fourth is refused and the delegate is
    // not called.
    if (maxLength_ > 0 && TextLayout::decode(text_).size() >= static_cast<size_t>(maxLength_)) return false;
    text_ += TextLayout::encode(cps[0]);
    refreshLabel();
    Ref<EditBox> keep(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return true;
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    std::vector<uint32_t> cps = TextLayout::decode(text_);
    // Drops the last code point whole, however many bytes it takes.
    text_ = TextLayout::encode(cps, 0, cps.size() - 1);
    refreshLabel();
    Ref<EditBox> keep(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    if (!editing_) return;
    Ref<EditBox> keep(this);
    // The delegate is told while the box is still editing. If it ends the editing itself, the call
    // below does nothing.
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
}

void EditBox::endEditing() {
    if (!editing_) return;
    // State is cleared before the callback, so a nested endEditing returns at once and the
    // delegate may already start editing another box.
    editing_ = false;
    if (gFocused == this) gFocused = nullptr;
    Ref<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
    endEditing();
    Widget::onExit();
}

std::string EditBox::describe() const {
    return Widget::describe() + " text=\"" + text_ + "\"";
}

}  // namespace pf::ui
