// Panel: a container widget with an optional background colour and clipping.
#pragma once

#include "ui/Widget.h"

namespace pf::ui {

// The flag, not the colour, decides whether draw() submits a quad, so a transparent colour set
// explicitly still counts as a background.
class Panel : public Widget {
public:
    static Panel* create() { return createObject<Panel>(); }

    void setBackgroundColor(const Rgba& color) {
        background_ = color;
        hasBackground_ = true;
    }
    // The colour itself is kept, so backgroundColor() still returns the last one set.
    void clearBackground() { hasBackground_ = false; }
    bool hasBackground() const { return hasBackground_; }
    const Rgba& backgroundColor() const { return background_; }

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;

public:
    Panel() = default;

protected:
    ~Panel() override = default;
    Widget* createCloneInstance() const override { return Panel::create(); }
    void copyProperties(const Widget* from) override;

private:
    // Not drawn until setBackgroundColor() raises the flag.
    Rgba background_ = Rgba::Transparent;
    bool hasBackground_ = false;
};

}  // namespace pf::ui
