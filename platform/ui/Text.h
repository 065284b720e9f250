// Text: a text widget over a TrueType label; its size is the text's, or the fixed area.
#pragma once

#include <string>

#include "scene/TextLayout.h"
#include "ui/Widget.h"

namespace pf {
class Label;
}

namespace pf::ui {

class Text : public Widget {
public:
    static Text* create() { return createObject<Text>(); }
    static Text* create(const std::string& text, const std::string& font, float size) {
        return createObject<Text>(text, font, size);
    }

    bool init() override;
    virtual bool init(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& string() const;
    void setFont(const std::string& font);
    const std::string& font() const;
    // Both at once: the text is laid out once.
    void setFont(const std::string& font, float size);
    void setFontSize(float size);
    float fontSize() const;
    void setTextColor(const Rgba& color);
    const Rgba& textColor() const;
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    HAlign hAlign() const;
    VAlign vAlign() const;
    void setOutline(const Rgba& color, float width);
    void setLineHeight(float height);
    // A fixed area; width 0 = no wrapping, height 0 = as tall as the text.
    void setArea(const Size& area);
    const Size& area() const { return area_; }
    // The rendered text's size: the area's width when it wraps, the lines' height.
    Size textSize() const;
    Label* label() const { return label_; }

    // Without an area the text sizes itself and a size from outside is ignored; with an area
    // the size becomes the new area.
    void setContentSize(const Size& size) override;
    std::string describe() const override;

public:
    Text() = default;

protected:
    ~Text() override = default;
    Widget* createCloneInstance() const override { return Text::create(); }
    void copyProperties(const Widget* from) override;
    bool isOwnPart(const Node* child) const override;
    void refit();

private:
    Label* label_ = nullptr;  // child
    Size area_;
};

}  // namespace pf::ui
