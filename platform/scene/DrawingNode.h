// DrawingNode: records segments, dots, rectangles and polygons (trails, debug shapes) and
// puts them in the draw list.
#pragma once

#include <vector>

#include "scene/Node.h"

namespace pf {

class DrawingNode : public Node {
public:
    enum class ShapeKind { Segment, Line, Rect, SolidRect, Dot, Point, Polygon };

    struct Shape {
        ShapeKind kind;
        std::vector<pf::Point> points;  // node space
        float radius = 0.f;             // segment half-width, dot radius, point size
        RgbaF fill;
        RgbaF border;
        float borderWidth = 0.f;
        Rect bounds() const;  // node space, radius included
    };

    static DrawingNode* create() { return createObject<DrawingNode>(); }

    void drawSegment(const pf::Point& from, const pf::Point& to, float radius, const RgbaF& color);
    void drawLine(const pf::Point& from, const pf::Point& to, const RgbaF& color);
    // Corners at origin and dest.
    void drawRect(const pf::Point& origin, const pf::Point& dest, const RgbaF& color);
    void drawSolidRect(const pf::Point& origin, const pf::Point& dest, const RgbaF& color);
    void drawDot(const pf::Point& center, float radius, const RgbaF& color);
    void drawPoint(const pf::Point& position, float pointSize, const RgbaF& color);
    void drawPolygon(const std::vector<pf::Point>& vertices, const RgbaF& fill, float borderWidth, const RgbaF& border);
    void clear();

    const std::vector<Shape>& shapes() const { return shapes_; }

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

private:
    std::vector<Shape> shapes_;
};

}  // namespace pf
