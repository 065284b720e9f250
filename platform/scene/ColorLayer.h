// ColorLayer: a layer filled with one colour (dim backgrounds, fades).
#pragma once

#include "scene/Layer.h"

namespace pf {

class ColorLayer : public Layer {
public:
    static ColorLayer* create() { return createObject<ColorLayer>(); }
    static ColorLayer* create(const Rgba& color) { return createObject<ColorLayer>(color); }
    static ColorLayer* create(const Rgba& color, float width, float height) {
        return createObject<ColorLayer>(color, width, height);
    }

    bool init() override;
    // Callable from a subclass's init(): screen-sized, in the colour and its alpha as opacity.
    virtual bool init(const Rgba& color);
    virtual bool init(const Rgba& color, float width, float height);

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    ColorLayer() = default;

protected:
    ~ColorLayer() override = default;
};

}  // namespace pf
