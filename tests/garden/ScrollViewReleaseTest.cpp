// A scroll view's drag ends on a release made by a gesture that took the fingers over.
#include <vector>

#include "GardenFixture.h"
#include "events/Touch.h"
#include "ui/ScrollView.h"

namespace {

using garden_test::GardenTest;

TEST_F(GardenTest, ADragBegunByOneFingerEndsOnTheReleaseOfAnotherTouchOnlyWhenAskedTo) {
    pf::ui::ScrollView* view = pf::ui::ScrollView::create();
    view->setDirection(pf::ui::ScrollDirection::Horizontal);
    view->setInertiaEnabled(false);
    view->setContentSize(pf::Size(640, 400));
    view->setInnerContainerSize(pf::Size(2000, 400));
    std::vector<pf::ui::ScrollEvent> seen;
    view->setScrollHandler([&seen](pf::ui::ScrollView*, pf::ui::ScrollEvent e) { seen.push_back(e); });
    show(view);
    touch(pf::TouchPhase::Began, 3, pf::Point(300, 200));
    touch(pf::TouchPhase::Moved, 3, pf::Point(260, 200));
    touch(pf::TouchPhase::Moved, 3, pf::Point(220, 200));
    ASSERT_TRUE(view->isDragging());

    // A release of another id is not the tracked finger's.
    pf::Touch other(0, pf::Point(220, 200));
    view->onTouchEnded(&other);
    EXPECT_TRUE(view->isDragging());
    view->endDragWith(&other);
    EXPECT_FALSE(view->isDragging());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), pf::ui::ScrollEvent::ScrollEnded);
    // The finger's own later moves no longer drag.
    const pf::Point at = view->innerPosition();
    touch(pf::TouchPhase::Moved, 3, pf::Point(100, 200));
    EXPECT_EQ(view->innerPosition(), at);
    touch(pf::TouchPhase::Ended, 3, pf::Point(100, 200));
}

}  // namespace
