/*
 * Turns a percentage into the filled part of the widget's rectangle and draws it as one quad,
 * taking the picture's name, source and size from a private sprite.
 */
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pf::ui {

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    sprite_ = Sprite::create();
    return sprite_.get() != nullptr;
}

bool LoadingBar::init(const std::string& name, ImageSource source, float percent) {
    if (!init()) return false;
    // A missing picture does not fail creation; draw() then submits nothing until setImage()
    // succeeds.
    setImage(name, source);
    setPercent(percent);
    return true;
}

bool LoadingBar::setImage(const std::string& name, ImageSource source) {
    if (!sprite_->setImage(name, source)) return false;
    Node::setContentSize(sprite_->imageSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN and both infinities become 0, so positive infinity does not give a full bar.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

// At 25 % of a bar 200 wide the width is 50, starting at x 0 for Left and at 150 for Right.
Rect LoadingBar::shownRect() const {
    const Size& s = contentSize();
    float w = s.width * percent_ / 100.f;
    float x = direction_ == Direction::Left ? 0.f : s.width - w;
    return Rect(x, 0.f, w, s.height);
}

void LoadingBar::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (!sprite_->hasImage()) return;
    Rect r = shownRect();
    if (r.empty()) return;
    renderer.addQuad(this, transform, r, Rgba(displayedColor(), displayedOpacity()),
                     (sprite_->imageSource() == ImageSource::Frame ? "frame:" : "file:") + sprite_->imageName());
}

void LoadingBar::copyProperties(const Widget* from) {
    if (const auto* b = dynamic_cast<const LoadingBar*>(from)) {
        // Done before the base copy, because setImage() resets the content size.
        setImage(b->sprite_->imageName(), b->sprite_->imageSource());
        direction_ = b->direction_;
        percent_ = b->percent_;
    }
    Widget::copyProperties(from);
}

std::string LoadingBar::describe() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, " percent=%g", static_cast<double>(percent_));
    return Widget::describe() + buf;
}

}  // namespace pf::ui
