// Plane geometry and colours of the engine: points, sizes, rectangles, affine transforms.
#pragma once

#include <cstdint>
#include <string>

namespace pf {

// A plain pair for positions and offsets alike. It carries no unit or y direction: View passes
// both y-down frame pixels and y-up design coordinates in it, so the compiler will not catch a
// mix-up.
struct Point {
    float x = 0.f;
    float y = 0.f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked for; at run time it yields infinities or NaN that spread through later
    // arithmetic.
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Point& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact, so results reached by different arithmetic may compare unequal in the last bit;
    // nearlyEquals allows for that. A NaN coordinate makes a point unequal even to itself.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const;
    float distance(const Point& o) const;
    // Zero for perpendicular vectors and negative beyond a right angle: (1, 0) with (-2, 3) gives
    // -2.
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // eps is absolute and does not grow with the coordinates. From 1024 upwards neighbouring
    // floats are about 0.00012 apart, so the default then accepts only equal values.
    bool nearlyEquals(const Point& o, float eps = 1e-4f) const;
    std::string toString() const;  // "(x, y)"
};

// Nothing here clamps a side, so a subtraction can leave it negative; Rect::empty counts that as
// no area.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Explicit, so a size is not silently taken for a position.
    explicit constexpr operator Point() const { return {width, height}; }
    std::string toString() const;  // "(w x h)"
};

// Holds a corner and an extent, not two corners. The comparisons rely on the origin being the
// minimum corner: a width of -5 puts maxX below minX, and contains then rejects every point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    // The last two values are lengths: Rect(10, 20, 30, 40) ends at maxX 40 and maxY 60.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // Derived on each call, so moving the origin moves this edge too. Rounding in the sum can put
    // it a last bit away from the edge a rectangle was built from.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr Point center() const { return {midX(), midY()}; }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    // An empty rectangle can still contain points: one of zero width accepts those lying on its
    // line.
    bool empty() const { return size.width <= 0.f || size.height <= 0.f; }
    // Edges included, so a tap exactly on a button's border still hits it.
    bool contains(const Point& p) const;
    // True does not promise a shared area, since touching edges count; test the intersection with
    // empty() where area matters.
    bool intersects(const Rect& o) const;
    Rect intersection(const Rect& o) const;  // empty rect at the origin when apart
    Rect unionWith(const Rect& o) const;
    std::string toString() const;
};

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Transform {
    // The defaults form the identity, so the factories set only the terms they change. Double
    // keeps rounding small over long chains of products.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(double x, double y);
    // Degrees, clockwise positive (screen convention with y up).
    static Transform rotation(double degrees);
    static Transform scaling(double sx, double sy);
    // Skew angles in degrees along x and y.
    static Transform skewing(double degreesX, double degreesY);

    // this · o: o applies first.
    Transform operator*(const Transform& o) const;
    // The translation is included, so this maps positions; an offset between two points would be
    // shifted as well.
    Point apply(const Point& p) const;
    // Axis-aligned box around the mapped rectangle.
    Rect apply(const Rect& r) const;
    Transform inverse() const;  // identity when singular
    bool isIdentity() const;
};

struct Rgba;
struct RgbaF;

// Colour without alpha; default construction gives white, not black.
struct Rgb {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Rgb& o) const { return !(*this == o); }
    std::string toString() const;  // "#rrggbb"

    // Only declared here, because the type is still incomplete inside its own body; the values are
    // defined in Geometry.cpp.
    static const Rgb White;
    static const Rgb Black;
    static const Rgb Grey;  // the standard grey used for disabled rows (166,166,166)
    static const Rgb Red;
    static const Rgb Green;
    static const Rgb Blue;
    static const Rgb Yellow;
};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Implicit, so an Rgb can be passed where an Rgba is expected and becomes opaque. The way back
    // needs a call to rgb() and drops the alpha.
    constexpr Rgba(const Rgb& c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Rgba& o) const { return !(*this == o); }
    std::string toString() const;  // "#rrggbbaa"

    static const Rgba White;
    static const Rgba Black;
    static const Rgba Transparent;
};

// Channels run nominally from 0 to 1, but nothing holds them there: sums may go beyond until
// toRgba clamps them.
struct RgbaF {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr RgbaF() = default;
    constexpr RgbaF(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // A byte of 255 becomes exactly 1, and toRgba restores every byte converted here.
    explicit RgbaF(const Rgba& c);
    Rgba toRgba() const;  // rounded and clamped to 0..255
    constexpr bool operator==(const RgbaF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const RgbaF& o) const { return !(*this == o); }
};

// A blend function as source and destination factors (numbers as on the GPU).
struct Blend {
    // The two defaults equal AlphaPremultiplied, so a default Blend expects colours already
    // multiplied by their alpha.
    uint32_t src = 1;       // ONE
    uint32_t dst = 0x0303;  // ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const Blend& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const Blend& o) const { return !(*this == o); }

    static const Blend AlphaPremultiplied;     // ONE, ONE_MINUS_SRC_ALPHA
    static const Blend AlphaNonPremultiplied;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const Blend Additive;               // SRC_ALPHA, ONE
    static const Blend Disabled;               // ONE, ZERO
};

}  // namespace pf
