/*
 * Fits a design resolution into a device frame and converts points between the two. A change of
 * frame or design size ends in recompute, which derives the two scales that the size, origin and
 * point queries read. The context attributes stand apart: one set shared by the whole process, not
 * held per view.
 */
#include "app/View.h"

#include <algorithm>
#include <new>

#include "base/Trace.h"

namespace pf {

namespace {
ContextAttributes& attributes() {
    static ContextAttributes attrs;
    return attrs;
}
}  // namespace

// Null reaches the caller when the object's memory cannot be allocated, since the nothrow form
// reports that instead of throwing.
View* View::create(const std::string& name) {
    auto* v = new (std::nothrow) View(name);
    if (v) v->autoRelease();
    return v;
}

View::View(std::string name) : name_(std::move(name)) {
    recompute();
}

void View::setContextAttributes(const ContextAttributes& attrs) {
    attributes() = attrs;
    // The four colour depths are joined without separators, so the defaults read "rgba=8888
    // depth=24 stencil=8".
    Trace::instance().record("view.context", "rgba=" + std::to_string(attrs.red) + std::to_string(attrs.green) +
                                                 std::to_string(attrs.blue) + std::to_string(attrs.alpha) +
                                                 " depth=" + std::to_string(attrs.depth) +
                                                 " stencil=" + std::to_string(attrs.stencil));
}

const ContextAttributes& View::contextAttributes() {
    return attributes();
}

void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    recompute();
}

void View::setDesignSize(float width, float height, Fit fit) {
    // recompute divides by both sides. A refused call leaves the former size, fit and scales in
    // force.
    if (width <= 0 || height <= 0) {
        warn("view_design_size", "ignored a design size without area");
        return;
    }
    designSize_ = Size(width, height);
    fit_ = fit;
    recompute();
}

// With a 1280 x 1704 frame and a 640 x 1136 design, sx is 2 and sy is 1.5: ShowAll takes 1.5,
// NoBorder 2, ExactFit both.
void View::recompute() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (fit_) {
        case Fit::ShowAll:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
        case Fit::NoBorder:
            scaleX_ = scaleY_ = std::max(sx, sy);
            break;
        case Fit::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
        case Fit::FixedWidth:
            scaleX_ = scaleY_ = sx;
            break;
        case Fit::FixedHeight:
            scaleX_ = scaleY_ = sy;
            break;
    }
    // A frame side of zero gives a zero scale, and the queries divide by the scales.
    if (scaleX_ <= 0) scaleX_ = 1;
    if (scaleY_ <= 0) scaleY_ = 1;
}

Size View::visibleSize() const {
    switch (fit_) {
        case Fit::NoBorder:
            // For that same frame NoBorder shows 640 x 852, and visibleOrigin is (0, 142). The min
            // keeps rounding from reporting more than the design size.
            return Size(std::min(designSize_.width, frameSize_.width / scaleX_),
                        std::min(designSize_.height, frameSize_.height / scaleY_));
        case Fit::FixedWidth:
        case Fit::FixedHeight:
            return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
        case Fit::ShowAll:
        case Fit::ExactFit:
            break;
    }
    return designSize_;
}

Point View::visibleOrigin() const {
    Size v = visibleSize();
    if (fit_ == Fit::NoBorder) return Point((designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2);
    return Point();
}

Point View::frameToDesign(const Point& framePt) const {
    // Frame pixels have y down; the letterbox (show-all) is centred.
    float offX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    // The offsets are bars when positive and cropped margins when negative. At ShowAll scale 1.5,
    // offX is 160 and offY 0, so frame point (160, 0) becomes (0, 1136).
    float offY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    float x = (framePt.x - offX) / scaleX_;
    float yDown = (framePt.y - offY) / scaleY_;
    return Point(x, designSize_.height - yDown);
}

// Inverse of frameToDesign: the offsets must stay the same in both, and y is flipped before
// scaling.
Point View::designToFrame(const Point& designPt) const {
    float offX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    float offY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return Point(designPt.x * scaleX_ + offX, (designSize_.height - designPt.y) * scaleY_ + offY);
}

}  // namespace pf
