// Button: normal, pressed and disabled faces (files or sprite frames), a press zoom, a
// title text, and a click on release inside.
#pragma once

#include <string>

#include "scene/Sprite.h"
#include "scene/TextLayout.h"
#include "ui/Widget.h"

namespace pf {
class Label;
}

namespace pf::ui {

using Source = ImageSource;

class Button : public Widget {
public:
    static Button* create() { return createObject<Button>(); }
    // An empty name leaves that face out; a missing picture is left out with warn.res_missing.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          Source source = Source::File) {
        return createObject<Button>(normal, pressed, disabled, source);
    }

    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      Source source);

    void loadImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    Source source = Source::File);
    void setNormalImage(const std::string& name, Source source = Source::File);
    void setPressedImage(const std::string& name, Source source = Source::File);
    void setDisabledImage(const std::string& name, Source source = Source::File);
    Sprite* normalFace() const { return faces_[0]; }
    Sprite* pressedFace() const { return faces_[1]; }
    Sprite* disabledFace() const { return faces_[2]; }
    // The face on show for the current state (null when the button has none).
    Sprite* shownFace() const;

    // The shown face and the title grow to 1 + zoom while pressed (0.1 by default).
    void setPressZoom(float zoom) {
        zoom_ = zoom;
        updateFaces();
    }
    float pressZoom() const { return zoom_; }

    void setTitleText(const std::string& text);
    std::string titleText() const;
    void setTitleFont(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Rgba& color);
    Label* titleLabel() const { return title_; }

    void setContentSize(const Size& size) override;
    std::string describe() const override;

public:
    Button();

protected:
    ~Button() override;
    void onPressStateChanged() override { updateFaces(); }
    void onEnabledChanged() override { updateFaces(); }
    Widget* createCloneInstance() const override { return Button::create(); }
    void copyProperties(const Widget* from) override;
    bool isOwnPart(const Node* child) const override;
    void updateFaces();

private:
    void setFace(int which, const std::string& name, Source source);
    void ensureTitle();
    void placeParts();

    Sprite* faces_[3] = {nullptr, nullptr, nullptr};  // children
    std::string faceNames_[3];
    Source faceSources_[3] = {Source::File, Source::File, Source::File};
    Label* title_ = nullptr;  // child
    std::string titleFont_;
    float titleFontSize_ = 20.f;
    float zoom_ = 0.1f;
    bool sizeFromFace_ = true;
};

}  // namespace pf::ui
