/*
 * Keeps a list of shapes in node space and, on each draw(), turns every shape into one Shape
 * command with a bounding box, a colour and a kind name. Drawing does not empty the list, so
 * shapes reappear each frame until clear() is called, and code that animates them must clear
 * before adding again.
 */
#include "scene/DrawingNode.h"

#include <algorithm>

#include "renderer/Renderer.h"

namespace pf {

namespace {
const char* kindName(DrawingNode::ShapeKind k) {
    switch (k) {
        case DrawingNode::ShapeKind::Segment:
            return "segment";
        case DrawingNode::ShapeKind::Line:
            return "line";
        case DrawingNode::ShapeKind::Rect:
            return "rect";
        case DrawingNode::ShapeKind::SolidRect:
            return "solid_rect";
        case DrawingNode::ShapeKind::Dot:
            return "dot";
        case DrawingNode::ShapeKind::Point:
            return "point";
        case DrawingNode::ShapeKind::Polygon:
            return "polygon";
    }
    return "shape";
}
}  // namespace

Rect DrawingNode::Shape::bounds() const {
    if (points.empty()) return Rect();
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const pf::Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // For a Point, radius holds the full point size, so half of it reaches out on each side: size
    // 6 adds 3.
    float r = kind == ShapeKind::Point ? radius / 2 : radius;
    // The box grows by the larger of radius and border width, not by their sum. A dot at (10, 10)
    // with radius 4 gives origin (6, 6) and size 8 by 8.
    r = std::max(r, borderWidth);
    return Rect(x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r);
}

void DrawingNode::drawSegment(const pf::Point& from, const pf::Point& to, float radius, const RgbaF& color) {
    shapes_.push_back({ShapeKind::Segment, {from, to}, radius, color, color, 0.f});
}

void DrawingNode::drawLine(const pf::Point& from, const pf::Point& to, const RgbaF& color) {
    shapes_.push_back({ShapeKind::Line, {from, to}, 0.f, color, color, 0.f});
}

void DrawingNode::drawRect(const pf::Point& origin, const pf::Point& dest, const RgbaF& color) {
    // An outline has a transparent fill and carries its colour in border, with width 1. The
    // corners may come in either order, since bounds() takes the minimum and maximum.
    shapes_.push_back({ShapeKind::Rect, {origin, dest}, 0.f, RgbaF(0, 0, 0, 0), color, 1.f});
}

void DrawingNode::drawSolidRect(const pf::Point& origin, const pf::Point& dest, const RgbaF& color) {
    shapes_.push_back({ShapeKind::SolidRect, {origin, dest}, 0.f, color, color, 0.f});
}

void DrawingNode::drawDot(const pf::Point& center, float radius, const RgbaF& color) {
    shapes_.push_back({ShapeKind::Dot, {center}, radius, color, color, 0.f});
}

void DrawingNode::drawPoint(const pf::Point& position, float pointSize, const RgbaF& color) {
    shapes_.push_back({ShapeKind::Point, {position}, pointSize, color, color, 0.f});
}

void DrawingNode::drawPolygon(const std::vector<pf::Point>& vertices, const RgbaF& fill, float borderWidth,
                              const RgbaF& border) {
    // A polygon without vertices is not stored, so it adds no command and does not count in
    // describe().
    if (vertices.empty()) return;
    shapes_.push_back({ShapeKind::Polygon, vertices, 0.f, fill, border, borderWidth});
}

void DrawingNode::clear() {
    shapes_.clear();
}

void DrawingNode::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    for (const Shape& s : shapes_) {
        DrawCommand c;
        c.kind = DrawKind::Shape;
        c.node = this;
        c.transform = transform;
        c.rect = s.bounds();
        // The outline's fill is transparent, so its border colour is reported; the other kinds
        // report their fill.
        Rgba col = (s.kind == ShapeKind::Rect ? s.border : s.fill).toRgba();
        // Scales the shape's alpha by the node's opacity, rounding down: 200 at opacity 128 gives
        // 25600 / 255, stored as 100.
        col.a = static_cast<uint8_t>(col.a * displayedOpacity() / 255);
        c.color = col;
        c.detail = kindName(s.kind);
        renderer.addCommand(std::move(c));
    }
}

std::string DrawingNode::describe() const {
    return Node::describe() + " shapes=" + std::to_string(shapes_.size());
}

}  // namespace pf
