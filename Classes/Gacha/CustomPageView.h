// CustomPageView: the page view of the paged life list. It reports a page turn as soon as the
// page under the view's centre changes during a scroll, not only when the scroll has settled.
#pragma once

#include "ui/PageView.h"

class CustomPageView : public pf::ui::PageView {
public:
    static CustomPageView* create() { return pf::createObject<CustomPageView>(); }

    // Keeps the callback and raises the turn on every scroll event whose current page differs
    // from the previous one.
    void addEventListener(PageHandler callback) override;

    CustomPageView() = default;

protected:
    ~CustomPageView() override = default;
};
