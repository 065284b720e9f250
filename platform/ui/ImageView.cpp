/*
 * Wraps one Sprite child, made in init, and ties its size to the view's in both directions.
 * setImage gives the view the picture's size, while setContentSize scales the picture to fill the
 * view.
 */
#include "ui/ImageView.h"

namespace pf::ui {

bool ImageView::init() {
    if (!Widget::init()) return false;
    sprite_ = Sprite::create();
    if (!sprite_) return false;
    addChild(sprite_, -1);
    return true;
}

bool ImageView::init(const std::string& name, ImageSource source) {
    if (!init()) return false;
    // The result is ignored on purpose of the rule that a missing picture still yields a usable,
    // empty view.
    setImage(name, source);
    return true;
}

bool ImageView::setImage(const std::string& name, ImageSource source) {
    if (!sprite_->setImage(name, source)) return false;
    Node::setContentSize(sprite_->imageSize());
    sprite_->setPosition(Point(contentSize().width * 0.5f, contentSize().height * 0.5f));
    return true;
}

void ImageView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!sprite_) return;
    // The picture stretches to the view's size.
    const Size& own = sprite_->imageSize();
    // The axes scale independently: a 100 x 50 picture in a 200 x 25 view gets 2 and 0.5. A
    // picture with no width or height keeps 1 there, which avoids dividing by zero.
    sprite_->setScale(own.width > 0.f ? size.width / own.width : 1.f,
                      own.height > 0.f ? size.height / own.height : 1.f);
    sprite_->setPosition(Point(size.width * 0.5f, size.height * 0.5f));
}

void ImageView::copyProperties(const Widget* from) {
    if (const auto* v = dynamic_cast<const ImageView*>(from))
        setImage(v->sprite_->imageName(), v->sprite_->imageSource());
    Widget::copyProperties(from);
}

std::string ImageView::describe() const {
    std::string out = Widget::describe();
    if (sprite_->hasImage()) out += " image=\"" + sprite_->imageName() + "\"";
    return out;
}

}  // namespace pf::ui
