// ProgressBar: shows a share of a sprite's picture, growing from an origin point along the
// growth axes (a bar that fills left to right has origin (0, y) and growth (1, 0)).
#pragma once

#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scene/Progressive.h"

namespace pf {

class Sprite;

class ProgressBar : public Node, public Progressive {
public:
    // Null when sprite is null (the picture it was to show is missing).
    static ProgressBar* create(Sprite* sprite) { return createObject<ProgressBar>(sprite); }

    bool init() override;
    virtual bool init(Sprite* sprite);

    Sprite* sprite() const { return sprite_.get(); }
    // Where the shown part is pinned, in shares of the size (0..1 each).
    void setOrigin(const Point& origin);
    const Point& origin() const { return origin_; }
    // 1 on an axis: the shown part grows with the percent along it; 0: always whole.
    void setGrowth(const Point& growth);
    const Point& growth() const { return growth_; }

    // Clamped to [0, 100].
    void setPercent(float percent) override;
    float percent() const override { return percent_; }
    // The part of the picture shown, in node space.
    Rect shownRect() const;

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    ProgressBar() = default;

protected:
    ~ProgressBar() override = default;

private:
    Ref<Sprite> sprite_;
    Point origin_ = Point(0.f, 0.f);
    Point growth_ = Point(1.f, 0.f);
    float percent_ = 0.f;
};

}  // namespace pf
