// Progressive: a node that shows a percentage (progress bars), driven by ProgressTo.
#pragma once

namespace pf {

class Progressive {
public:
    virtual ~Progressive() = default;
    virtual void setPercent(float percent) = 0;
    virtual float percent() const = 0;
};

}  // namespace pf
