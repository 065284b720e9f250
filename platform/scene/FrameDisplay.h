// FrameDisplay: a node that shows a named sprite frame, driven by FrameAnimation.
#pragma once

#include <string>

namespace pf {

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    // false when the frame is unknown (the picture stays as it was).
    virtual bool showFrame(const std::string& frameName) = 0;
    // The frame shown now ("" when none).
    virtual std::string shownFrame() const = 0;
};

}  // namespace pf
