/*
 * Draws the background as one quad, tinted by the displayed colour and faded by the displayed
 * opacity, and copies it to clones.
 */
#include "ui/Panel.h"

namespace pf::ui {

void Panel::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (!hasBackground_) return;
    // A channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100.
    Rgba c(background_.r * displayedColor().r / 255, background_.g * displayedColor().g / 255,
           background_.b * displayedColor().b / 255, background_.a * displayedOpacity() / 255);
    renderer.addQuad(this, transform, Rect(Point(), contentSize()), c, "panel");
}

void Panel::copyProperties(const Widget* from) {
    if (const auto* p = dynamic_cast<const Panel*>(from)) {
        background_ = p->background_;
        hasBackground_ = p->hasBackground_;
    }
    Widget::copyProperties(from);
}

}  // namespace pf::ui
