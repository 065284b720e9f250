/*
 * Lays out text and draws it as text commands, one per line or one per letter. Setters that affect
 * the layout go through relayout(), which discards the letter nodes, gets a font from
 * glyphSource() and rebuilds layout_. The first letter() call makes a node for every code point
 * placed on a line; from then on draw() records nothing and the letters draw themselves, until the
 * next relayout. Letters point back to their label without owning it, so the label detaches them
 * before it drops them or dies.
 */
#include "scene/Label.h"

#include "base/Trace.h"
#include "renderer/Renderer.h"
#include "scene/BitmapFont.h"
#include "scene/FontLibrary.h"
#include "scene/Sprite.h"

namespace pf {

// One letter of a label: draws its code point in the label's text colour.
class LabelLetter final : public Sprite {
public:
    static LabelLetter* create(Label* owner, uint32_t cp) {
        LabelLetter* l = createObject<LabelLetter>();
        if (l) {
            l->owner_ = owner;
            l->text_ = TextLayout::encode(cp);
        }
        return l;
    }
    void draw(Renderer& renderer, const Transform& transform, uint32_t) override {
        // A detached letter may still be retained elsewhere; with no label to take the colour
        // from, it draws nothing.
        if (!owner_) return;
        const Rgba& tc = owner_->textColor();
        const Rgb& c = displayedColor();
        // Channels multiply on a 0 to 255 scale, rounding down: 200 times 128 over 255 gives 100.
        Rgba color(static_cast<uint8_t>(tc.r * c.r / 255), static_cast<uint8_t>(tc.g * c.g / 255),
                   static_cast<uint8_t>(tc.b * c.b / 255), static_cast<uint8_t>(tc.a * displayedOpacity() / 255));
        DrawCommand cmd;
        cmd.kind = DrawKind::Text;
        cmd.node = this;
        cmd.transform = transform;
        cmd.rect = Rect(Point(), contentSize());
        cmd.color = color;
        cmd.detail = text_;
        renderer.addCommand(std::move(cmd));
    }
    std::string describe() const override { return Node::describe() + " text=\"" + text_ + "\""; }
    void detach() { owner_ = nullptr; }

    LabelLetter() = default;

protected:
    ~LabelLetter() override = default;

private:
    Label* owner_ = nullptr;
    std::string text_;
};

Label::Label() = default;
Label::~Label() {
    for (Node* n : letters_)
        if (n) static_cast<LabelLetter*>(n)->detach();
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool Label::init(const std::string& text, const std::string& font, float size, const Size& box, HAlign hAlign,
                 VAlign vAlign) {
    if (!init()) return false;
    text_ = text;
    font_ = font;
    fontSize_ = size;
    style_.box = box;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    relayout();
    return true;
}

bool Label::init(const std::string& fnt, const std::string& text) {
    if (!init()) return false;
    // Loaded here only to check it; relayout() loads it again through glyphSource().
    if (!BitmapFont::load(fnt)) return false;
    bitmap_ = true;
    font_ = fnt;
    text_ = text;
    relayout();
    return true;
}

GlyphSource* Label::glyphSource() {
    if (bitmap_) {
        GlyphSource* f = BitmapFont::load(font_);
        fontError_ = f ? "" : "bitmap font " + font_ + " is missing or damaged";
        return f;
    }
    if (font_.empty()) {
        fontError_.clear();
        return nullptr;
    }
    FontLibrary& library = FontLibrary::instance();
    // The library owns source_, and the pointer is good only while the generation stays the same,
    // so that is tested before use.
    if (source_ != nullptr && sourceFont_ == font_ && sourceSize_ == fontSize_ &&
        sourceGeneration_ == library.generation()) {
        fontError_.clear();
        return source_;
    }
    std::string error;
    GlyphSource* f = library.font(font_, fontSize_, &error);
    fontError_ = f ? "" : error;
    // After a failure source_ is null, so the next layout asks the library again.
    source_ = f;
    sourceFont_ = font_;
    sourceSize_ = fontSize_;
    sourceGeneration_ = library.generation();
    return f;
}

void Label::relayout() {
    // Letters mirror the old layout by index, so they go before layout_ is replaced; letter
    // pointers held by callers are out of date after this.
    dropLetters();
    style_.outline = outline_;
    style_.lineHeight = lineHeightSet_;
    layout_ = TextLayout::layout(text_, glyphSource(), style_);
    setContentSize(layout_.size);
}

void Label::dropLetters() {
    if (!lettersMade_) return;
    for (Node* n : letters_) {
        if (!n) continue;
        // Detach first, since removal may destroy the letter.
        static_cast<LabelLetter*>(n)->detach();
        removeChild(n, true);
    }
    letters_.clear();
    lettersMade_ = false;
}

void Label::setString(const std::string& text) {
    // Once letters exist, even the same text is laid out again, which removes them with any
    // changes made to them and lets the label draw itself.
    if (text == text_ && !lettersMade_) return;
    text_ = text;
    relayout();
}

void Label::setFont(const std::string& font) {
    // Widgets pass on their settings one by one; an unchanged one lays out nothing new.
    if (font == font_ && !bitmap_ && !lettersMade_ && sourceGeneration_ == FontLibrary::instance().generation()) return;
    font_ = font;
    bitmap_ = false;
    relayout();
}

void Label::setFont(const std::string& font, float size) {
    // The generation test lets an unchanged name and size through after a mapping change, when the
    // same name may give another face.
    if (font == font_ && size == fontSize_ && !bitmap_ && !lettersMade_ &&
        sourceGeneration_ == FontLibrary::instance().generation())
        return;
    font_ = font;
    fontSize_ = size;
    bitmap_ = false;
    relayout();
}

void Label::setFontSize(float size) {
    // Widgets pass on their settings one by one; an unchanged one lays out nothing new.
    if (size == fontSize_ && !lettersMade_) return;
    fontSize_ = size;
    relayout();
}

bool Label::setBitmapFont(const std::string& fnt) {
    // Tried before any field changes, so a failure leaves the current font in place.
    if (!BitmapFont::load(fnt)) return false;
    font_ = fnt;
    bitmap_ = true;
    relayout();
    return true;
}

void Label::setOutline(const Rgba& color, float width) {
    outlineColor_ = color;
    outline_ = width < 0.f ? 0.f : width;
    relayout();
}

void Label::setLineHeight(float height) {
    lineHeightSet_ = height < 0.f ? 0.f : height;
    relayout();
}

void Label::setBox(const Size& box) {
    // Negative sides become 0, the value for an unbounded side.
    style_.box = Size(box.width < 0.f ? 0.f : box.width, box.height < 0.f ? 0.f : box.height);
    relayout();
}

void Label::setHAlign(HAlign a) {
    if (a == style_.hAlign && !lettersMade_) return;
    style_.hAlign = a;
    relayout();
}

void Label::setVAlign(VAlign a) {
    if (a == style_.vAlign && !lettersMade_) return;
    style_.vAlign = a;
    relayout();
}

Node* Label::letter(size_t index) {
    if (index >= layout_.letters.size()) return nullptr;
    // All letters are made at once, because draw() stops drawing the whole label as soon as
    // lettersMade_ is set.
    if (!lettersMade_) {
        lettersMade_ = true;
        // Slots line up with the code points, and those on no line stay null: "A\nB" gets three
        // slots with the middle one empty.
        letters_.assign(layout_.letters.size(), nullptr);
        for (size_t i = 0; i < layout_.letters.size(); ++i) {
            const TextLetter& l = layout_.letters[i];
            if (l.line < 0) continue;
            LabelLetter* sprite = LabelLetter::create(this, l.codePoint);
            if (!sprite) continue;
            sprite->setContentSize(l.cell.size);
            sprite->setPosition(l.cell.center());
            addChild(sprite);
            letters_[i] = sprite;
        }
    }
    return letters_[index];
}

void Label::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (lettersMade_) return;
    const Rgb& c = displayedColor();
    Rgba color(static_cast<uint8_t>(textColor_.r * c.r / 255), static_cast<uint8_t>(textColor_.g * c.g / 255),
               static_cast<uint8_t>(textColor_.b * c.b / 255),
               static_cast<uint8_t>(textColor_.a * displayedOpacity() / 255));
    for (const TextLine& line : layout_.lines) {
        if (line.text.empty()) continue;
        DrawCommand cmd;
        cmd.kind = DrawKind::Text;
        cmd.node = this;
        cmd.transform = transform;
        cmd.rect = line.box;
        cmd.color = color;
        cmd.detail = line.text;
        renderer.addCommand(std::move(cmd));
    }
}

std::string Label::describe() const {
    std::string out = Node::describe() + " text=\"";
    // Line breaks are written as a backslash and n, so the text stays on one line.
    for (char ch : text_) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out + "\"";
}

}  // namespace pf
