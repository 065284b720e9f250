/*
 * Shows part of a sprite's picture by recording a quad cut to the current percent. The sprite is
 * held only as a source of picture name and size; draw uses the bar's own transform, colour and
 * opacity. Setters clamp their input, so shownRect can compute without checks.
 */
#include "scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "renderer/Renderer.h"
#include "scene/Sprite.h"

namespace pf {

namespace {
float clamp01(float v) {
    // std::clamp would let NaN through; any non-finite share becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

bool ProgressBar::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.5f, 0.5f));
    return true;
}

bool ProgressBar::init(Sprite* sprite) {
    if (!sprite || !init()) return false;
    sprite_ = sprite;
    setContentSize(sprite->contentSize());
    return true;
}

void ProgressBar::setOrigin(const Point& origin) {
    origin_ = Point(clamp01(origin.x), clamp01(origin.y));
}
void ProgressBar::setGrowth(const Point& growth) {
    growth_ = Point(clamp01(growth.x), clamp01(growth.y));
}

void ProgressBar::setPercent(float percent) {
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

// For a 200x20 bar at 25% with growth (1, 0), the shown size is 50x20. Origin x 0 puts it at x =
// 0, origin x 1 at x = 150.
Rect ProgressBar::shownRect() const {
    const Size& s = contentSize();
    float p = percent_ / 100.f;
    Size shown(s.width * (1.f - growth_.x + growth_.x * p), s.height * (1.f - growth_.y + growth_.y * p));
    Point at((s.width - shown.width) * origin_.x, (s.height - shown.height) * origin_.y);
    return Rect(at, shown);
}

void ProgressBar::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (!sprite_ || !sprite_->hasImage()) return;
    Rect r = shownRect();
    if (r.empty()) return;
    std::string detail = (sprite_->imageSource() == ImageSource::Frame ? "frame:" : "file:") + sprite_->imageName();
    renderer.addQuad(this, transform, r, Rgba(displayedColor(), displayedOpacity()), detail);
}

std::string ProgressBar::describe() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, " percent=%g", static_cast<double>(percent_));
    return Node::describe() + buf;
}

}  // namespace pf
