// ImageView: a picture widget (file or sprite frame).
#pragma once

#include <string>

#include "scene/Sprite.h"
#include "ui/Widget.h"

namespace pf::ui {

class ImageView : public Widget {
public:
    static ImageView* create() { return createObject<ImageView>(); }
    // A missing picture leaves the view empty with warn.res_missing; "" means no picture.
    static ImageView* create(const std::string& name, ImageSource source = ImageSource::File) {
        return createObject<ImageView>(name, source);
    }

    bool init() override;
    virtual bool init(const std::string& name, ImageSource source);

    // False with warn.res_missing (the picture stays) when the resource is missing.
    bool setImage(const std::string& name, ImageSource source = ImageSource::File);
    Sprite* sprite() const { return sprite_; }
    const std::string& imageName() const { return sprite_->imageName(); }

    void setContentSize(const Size& size) override;
    std::string describe() const override;

public:
    ImageView() = default;

protected:
    ~ImageView() override = default;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copyProperties(const Widget* from) override;
    bool isOwnPart(const Node* child) const override { return child == sprite_; }

private:
    Sprite* sprite_ = nullptr;  // child
};

}  // namespace pf::ui
