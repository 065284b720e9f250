// BitmapText: a text widget in a bitmap font (.fnt).
#pragma once

#include <string>

#include "ui/Widget.h"

namespace pf {
class Label;
}

namespace pf::ui {

class BitmapText : public Widget {
public:
    static BitmapText* create() { return createObject<BitmapText>(); }
    // Null when the font is missing or damaged.
    static BitmapText* create(const std::string& text, const std::string& fnt) {
        return createObject<BitmapText>(text, fnt);
    }

    bool init() override;
    virtual bool init(const std::string& text, const std::string& fnt);

    // False (font unchanged) when the font cannot be loaded.
    bool setFont(const std::string& fnt);
    const std::string& font() const { return fnt_; }
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    Label* label() const { return label_; }

    std::string describe() const override;

public:
    BitmapText() = default;

protected:
    ~BitmapText() override = default;
    Widget* createCloneInstance() const override { return BitmapText::create(); }
    void copyProperties(const Widget* from) override;
    bool isOwnPart(const Node* child) const override;
    void refit();

private:
    Label* label_ = nullptr;  // child, once a font is set
    std::string fnt_;
    std::string text_;
};

}  // namespace pf::ui
