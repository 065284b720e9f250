// View: the device's drawing frame and the design resolution fitted into it.
#pragma once

#include <string>

#include "base/Geometry.h"
#include "base/RefCounted.h"

namespace pf {

enum class Fit {
    ShowAll,   // whole design area visible, letterboxed: visible area = design size
    NoBorder,  // frame filled, design area cropped
    ExactFit,  // stretched
    FixedWidth,
    FixedHeight,
};

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View final : public RefCounted {
public:
    static View* create(const std::string& name);
    static void setContextAttributes(const ContextAttributes& attrs);
    static const ContextAttributes& contextAttributes();

    const std::string& name() const { return name_; }
    void setFrameSize(const Size& size);
    const Size& frameSize() const { return frameSize_; }
    void setDesignSize(float width, float height, Fit fit);
    const Size& designSize() const { return designSize_; }
    Fit fit() const { return fit_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The part of the design area that is on screen, in design coordinates.
    Size visibleSize() const;
    Point visibleOrigin() const;
    // Frame pixels → design coordinates (y up) and back.
    Point frameToDesign(const Point& framePt) const;
    Point designToFrame(const Point& designPt) const;

private:
    explicit View(std::string name);
    ~View() override = default;
    void recompute();

    std::string name_;
    Size frameSize_{640, 1136};
    Size designSize_{640, 1136};
    Fit fit_ = Fit::ShowAll;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
};

}  // namespace pf
