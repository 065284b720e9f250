/*
 * Carries out the arithmetic and text output of the plane and colour types. Transforms are built
 * and combined in double and narrowed to float only when a point is mapped; mapping a rectangle
 * goes through the point version. Colours pass between bytes and floats by a division by 255 and a
 * clamped, rounded return.
 */
#include "base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pf {

namespace {
// %g keeps six significant digits and drops trailing zeros: 1.5 stays "1.5", but 1234567 becomes
// "1.23457e+06". The text is for reading, not for restoring the value.
std::string formatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
}  // namespace

float Point::length() const {
    return std::hypot(x, y);
}
float Point::distance(const Point& o) const {
    return std::hypot(x - o.x, y - o.y);
}
// Each axis is tested by itself, so the tolerance is a square: with eps 1, (0, 0) and (1, 1) match
// although they lie 1.41 apart.
bool Point::nearlyEquals(const Point& o, float eps) const {
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
}
std::string Point::toString() const {
    return "(" + formatFloat(x) + ", " + formatFloat(y) + ")";
}

std::string Size::toString() const {
    return "(" + formatFloat(width) + " x " + formatFloat(height) + ")";
}

bool Rect::contains(const Point& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect Rect::intersection(const Rect& o) const {
    float x0 = std::max(minX(), o.minX());
    float y0 = std::max(minY(), o.minY());
    float x1 = std::min(maxX(), o.maxX());
    float y1 = std::min(maxY(), o.maxY());
    // The comparison is strict, so rectangles that merely touch give a zero-width or zero-height
    // result at the place of contact.
    if (x1 < x0 || y1 < y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Empty rectangles are not skipped: a default Rect joined with (10, 10, 5 x 5) gives (0, 0, 15 x
// 15).
Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string Rect::toString() const {
    return "(" + formatFloat(origin.x) + ", " + formatFloat(origin.y) + ", " + formatFloat(size.width) + " x " +
           formatFloat(size.height) + ")";
}

Transform Transform::translation(double x, double y) {
    Transform t;
    t.tx = x;
    t.ty = y;
    return t;
}

Transform Transform::rotation(double degrees) {
    Transform t;
    if (degrees == 0) return t;
    double r = radians(degrees);
    double s = std::sin(r), c = std::cos(r);
    // Clockwise on a y-up plane.
    t.a = c;
    // At 90 degrees b is -1 and c is 1, which takes (0, 1) to (1, 0).
    t.b = -s;
    t.c = s;
    t.d = c;
    return t;
}

Transform Transform::scaling(double sx, double sy) {
    Transform t;
    t.a = sx;
    t.d = sy;
    return t;
}

Transform Transform::skewing(double degreesX, double degreesY) {
    Transform t;
    // The tangent turns an angle into a shift per unit: 45 degrees along x moves (0, 1) to (1, 1).
    t.c = std::tan(radians(degreesX));
    t.b = std::tan(radians(degreesY));
    return t;
}

// Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while the reverse
// product gives (22, 2).
Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Point Transform::apply(const Point& p) const {
    return Point(static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty));
}

Rect Transform::apply(const Rect& r) const {
    // Rotation or skew can make any corner the extreme one, so all four are mapped. Taking the
    // minimum and maximum also keeps the sides from going negative under a mirroring scale.
    Point p[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())), apply(Point(r.minX(), r.maxY())),
                  apply(Point(r.maxX(), r.maxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Transform Transform::inverse() const {
    double det = a * d - b * c;
    // scaling(0, 1) ends here, for example. The caller cannot tell this result from the true
    // inverse of an identity.
    if (det == 0 || !std::isfinite(det)) return Transform();
    Transform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The translation is the inverted linear part applied to (-tx, -ty).
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

bool Transform::isIdentity() const {
    // Exact comparison: rotation(360) fails it, because the sine of the rounded angle is not quite
    // zero.
    return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0;
}

namespace {
std::string hexBytes(std::initializer_list<uint8_t> bytes) {
    std::string out = "#";
    char buf[4];
    for (uint8_t v : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", v);
        out += buf;
    }
    return out;
}
uint8_t toByte(float v) {
    // Clamping comes before the cast so that the value fits a byte: 1.2 gives 255, and 0.5 gives
    // 127.5, rounded to 128.
    float c = std::clamp(v, 0.f, 1.f) * 255.f;
    return static_cast<uint8_t>(std::lround(c));
}
}  // namespace

std::string Rgb::toString() const {
    return hexBytes({r, g, b});
}
std::string Rgba::toString() const {
    return hexBytes({r, g, b, a});
}

// The constexpr constructors let these colours be set before any dynamic initialisation, so static
// objects in other files can use them.
const Rgb Rgb::White{255, 255, 255};
const Rgb Rgb::Black{0, 0, 0};
const Rgb Rgb::Grey{166, 166, 166};
const Rgb Rgb::Red{255, 0, 0};
const Rgb Rgb::Green{0, 255, 0};
const Rgb Rgb::Blue{0, 0, 255};
const Rgb Rgb::Yellow{255, 255, 0};

const Rgba Rgba::White{255, 255, 255, 255};
const Rgba Rgba::Black{0, 0, 0, 255};
const Rgba Rgba::Transparent{0, 0, 0, 0};

RgbaF::RgbaF(const Rgba& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
Rgba RgbaF::toRgba() const {
    return Rgba(toByte(r), toByte(g), toByte(b), toByte(a));
}

const Blend Blend::AlphaPremultiplied{1, 0x0303};
const Blend Blend::AlphaNonPremultiplied{0x0302, 0x0303};
const Blend Blend::Additive{0x0302, 1};
const Blend Blend::Disabled{1, 0};

}  // namespace pf
