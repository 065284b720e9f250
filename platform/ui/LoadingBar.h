// LoadingBar: a bar picture shown up to a percentage, filling from the left or the right.
#pragma once

#include <string>

#include "scene/Progressive.h"
#include "scene/Sprite.h"
#include "ui/Widget.h"

namespace pf::ui {

class LoadingBar : public Widget, public Progressive {
public:
    enum class Direction { Left, Right };  // the side the bar grows from

    static LoadingBar* create() { return createObject<LoadingBar>(); }
    static LoadingBar* create(const std::string& name, ImageSource source = ImageSource::File, float percent = 0.f) {
        return createObject<LoadingBar>(name, source, percent);
    }

    bool init() override;
    virtual bool init(const std::string& name, ImageSource source, float percent);

    // False with warn.res_missing (the picture stays) when the resource is missing.
    bool setImage(const std::string& name, ImageSource source = ImageSource::File);
    const std::string& imageName() const { return sprite_->imageName(); }
    void setDirection(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    // Clamped to [0, 100].
    void setPercent(float percent) override;
    float percent() const override { return percent_; }
    // The part of the bar shown, in node space.
    Rect shownRect() const;

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    LoadingBar() = default;

protected:
    ~LoadingBar() override = default;
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copyProperties(const Widget* from) override;

private:
    Ref<Sprite> sprite_;  // the picture (not a child: the bar draws its share itself)
    Direction direction_ = Direction::Left;
    float percent_ = 0.f;
};

}  // namespace pf::ui
