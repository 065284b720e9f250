/*
 * Holds a picture's name, size and cap rectangle, and computes from them how nine pieces fill the
 * node's current size. init() finds the picture's size before it stores any of these, and draw()
 * submits one quad for the whole node.
 */
#include "ui/NineSlice.h"

#include <algorithm>

#include "base/Trace.h"
#include "renderer/Renderer.h"
#include "scene/ImageInfo.h"
#include "scene/SpriteFrames.h"

namespace pf::ui {

bool NineSlice::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.5f, 0.5f));
    return true;
}

bool NineSlice::init(const std::string& name, const Rect& capInsets, ImageSource source) {
    if (!init()) return false;
    // An empty name is valid: the node exists but draws nothing.
    if (name.empty()) return true;
    Size size;
    if (source == ImageSource::Frame) {
        const SpriteFrame* f = SpriteFrames::instance().getFrame(name);
        if (!f) {
            warn("res_missing", "frame " + name);
            return false;
        }
        size = f->sourceSize;
    } else if (!ImageInfo::sizeOf(name, &size)) {
        warn("res_missing", name);
        return false;
    }
    name_ = name;
    source_ = source;
    imageSize_ = size;
    // Must follow imageSize_, from which default insets are computed and to which others are
    // clipped.
    setCapInsets(capInsets);
    setContentSize(size);
    return true;
}

// For a 30 x 30 picture, empty insets become a 10 x 10 rectangle at (10, 10).
void NineSlice::setCapInsets(const Rect& insets) {
    if (insets.empty())
        insets_ =
            Rect(imageSize_.width / 3.f, imageSize_.height / 3.f, imageSize_.width / 3.f, imageSize_.height / 3.f);
    else
        insets_ = insets.intersection(Rect(Point(), imageSize_));
}

// With caps of 10 on both sides, a width of 100 gives the column edges 0, 10, 90, 100. A width of
// 10 halves the caps to 5, giving 0, 5, 5, 10: the middle column is empty, but nine rectangles
// still come back.
std::vector<Rect> NineSlice::pieces() const {
    const Size& s = contentSize();
    float l = insets_.minX(), r = imageSize_.width - insets_.maxX();
    float b = insets_.minY(), t = imageSize_.height - insets_.maxY();
    // Corners shrink together when the node is smaller than both caps.
    float sx = l + r > s.width && l + r > 0 ? s.width / (l + r) : 1.f;
    float sy = b + t > s.height && b + t > 0 ? s.height / (b + t) : 1.f;
    l *= sx;
    r *= sx;
    b *= sy;
    t *= sy;
    float xs[4] = {0, l, std::max(l, s.width - r), s.width};
    float ys[4] = {0, b, std::max(b, s.height - t), s.height};
    std::vector<Rect> out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out.emplace_back(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
    return out;
}

void NineSlice::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (name_.empty()) return;
    renderer.addQuad(this, transform, Rect(Point(), contentSize()), Rgba(displayedColor(), displayedOpacity()),
                     "nine:" + name_);
}

std::string NineSlice::describe() const {
    std::string out = Node::describe();
    if (!name_.empty()) out += " image=\"" + name_ + "\"";
    return out;
}

}  // namespace pf::ui
