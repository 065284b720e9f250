// Label: a text measured with real glyphs — a TrueType font through FontLibrary or a
// bitmap font (.fnt) — laid out by TextLayout. Its content size is the text's size (or
// the fixed box); drawing records one text command per line.
//
// letter(i) gives the i-th code point as a child node (hide it, fade it, run actions on
// it); letters are made on the first call, enter with the label and follow its opacity
// and colour. While letters exist they draw the text in place of the label.
#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"
#include "scene/TextLayout.h"

namespace pf {

class GlyphSource;
class LabelLetter;

class Label : public Node {
public:
    static Label* create() { return createObject<Label>(); }
    // A TrueType label; box width 0 = one line per "\n", box height 0 = free height.
    static Label* create(const std::string& text, const std::string& font, float size, const Size& box = Size(),
                         HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top) {
        return createObject<Label>(text, font, size, box, hAlign, vAlign);
    }
    // Null with a warning when the .fnt is missing or damaged.
    static Label* createBitmap(const std::string& fnt, const std::string& text) {
        return createObject<Label>(fnt, text);
    }

    bool init() override;
    virtual bool init(const std::string& text, const std::string& font, float size, const Size& box, HAlign hAlign,
                      VAlign vAlign);
    virtual bool init(const std::string& fnt, const std::string& text);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    // TrueType font by name (see FontLibrary) and size in pixels.
    void setFont(const std::string& font);
    void setFontSize(float size);
    // Both at once: the text is laid out once.
    void setFont(const std::string& font, float size);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    // Switches to a bitmap font; false (font unchanged) when it cannot be loaded.
    bool setBitmapFont(const std::string& fnt);
    bool isBitmap() const { return bitmap_; }
    // Why the font could not be used ("" when it could); the label then measures nothing.
    const std::string& fontError() const { return fontError_; }

    // The glyphs' colour, apart from the node's colour.
    void setTextColor(const Rgba& color) { textColor_ = color; }
    const Rgba& textColor() const { return textColor_; }
    void setOutline(const Rgba& color, float width);
    float outlineWidth() const { return outline_; }
    const Rgba& outlineColor() const { return outlineColor_; }
    void setLineHeight(float height);  // 0: the font's own
    float lineHeight() const { return layout_.lineHeight; }
    // The line height set (0 when the font's own is used).
    float customLineHeight() const { return lineHeightSet_; }
    void setBox(const Size& box);
    const Size& box() const { return style_.box; }
    void setWidth(float width) { setBox(Size(width, style_.box.height)); }
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    HAlign hAlign() const { return style_.hAlign; }
    VAlign vAlign() const { return style_.vAlign; }

    // Code points, "\n" included.
    size_t letterCount() const { return layout_.letters.size(); }
    // Null for "\n", for a blank dropped at a wrap and out of range.
    Node* letter(size_t index);
    const TextLayoutResult& layout() const { return layout_; }
    size_t lineCount() const { return layout_.lines.size(); }

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    Label();

protected:
    ~Label() override;
    GlyphSource* glyphSource();
    void relayout();
    void dropLetters();

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 12.f;
    bool bitmap_ = false;
    std::string fontError_;
    // The TrueType font last found for font_ at fontSize_, while the library's fonts stay.
    GlyphSource* source_ = nullptr;
    std::string sourceFont_;
    float sourceSize_ = 0.f;
    uint64_t sourceGeneration_ = 0;
    Rgba textColor_ = Rgba::White;
    Rgba outlineColor_ = Rgba::Black;
    float outline_ = 0.f;
    float lineHeightSet_ = 0.f;
    TextStyle style_;
    TextLayoutResult layout_;
    std::vector<Node*> letters_;  // children; null slots for "\n"
    bool lettersMade_ = false;
};

}  // namespace pf
