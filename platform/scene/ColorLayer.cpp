/*
 * Draws a layer as one quad over its content size; the init() overloads chain from size to colour
 * to Layer::init(), and the colour's alpha becomes the opacity.
 */
#include "scene/ColorLayer.h"

#include "renderer/Renderer.h"

namespace pf {

bool ColorLayer::init() {
    return init(Rgba(0, 0, 0, 0));
}

bool ColorLayer::init(const Rgba& color) {
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool ColorLayer::init(const Rgba& color, float width, float height) {
    if (!init(color)) return false;
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    // Uses the displayed colour and opacity, whereas describe() prints the layer's own.
    renderer.addQuad(this, transform, Rect(Point(), contentSize()), Rgba(displayedColor(), displayedOpacity()));
}

std::string ColorLayer::describe() const {
    return Layer::describe() + " color=" + Rgba(color(), opacity()).toString();
}

}  // namespace pf
