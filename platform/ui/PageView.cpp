/*
 * Lays pages side by side in the inner container and turns scroll movement into a current page.
 * Each scrolling move reaches onInnerMoved, which recomputes current_, while previous_ keeps the
 * page last settled on. A drag goes from onDragStarted through settlingPage to an animated scroll,
 * and the end of that scroll compares the two and calls the handler if they differ.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(ScrollDirection::Horizontal);
    // Without inertia the base calls onDragEnded right at the release, so settling starts at once.
    setInertiaEnabled(false);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Widget* page, size_t index) {
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::min(index, pages_.size());
    innerContainer()->addChild(page);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    if (current_ < 0) current_ = previous_ = 0;
    doLayout();
}

void PageView::removePage(size_t index) {
    if (index >= pages_.size()) return;
    Widget* page = pages_[index];
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    innerContainer()->removeChild(page, true);
    doLayout();
    // The index may now lie past the end: removing the last of three pages while it is shown
    // leaves 1, and an emptied view gets -1.
    current_ = pages_.empty() ? -1 : std::min<long>(current_, static_cast<long>(pages_.size()) - 1);
    previous_ = std::min(previous_, current_);
}

void PageView::removeAllPages() {
    std::vector<Widget*> old = pages_;
    pages_.clear();
    for (Widget* p : old) innerContainer()->removeChild(p, true);
    current_ = previous_ = -1;
    doLayout();
}

void PageView::doLayout() {
    const Size view = contentSize();
    setInnerContainerSize(Size(view.width * static_cast<float>(std::max<size_t>(1, pages_.size())), view.height));
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i];
        p->setContentSize(view);
        const Point a = p->isAnchorIgnored() ? Point() : p->anchor();
        // In a view 300 wide, page 2 with an anchor x of 0.5 gets x = 600 + 150 = 750.
        p->setPosition(Point(view.width * static_cast<float>(i) + a.x * view.width, a.y * view.height));
        p->doLayout();
    }
    // Keep showing the current page.
    if (current_ >= 0) setInnerPosition(clampOffset(Point(-view.width * static_cast<float>(current_), 0.f)));
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // The inner container does not exist yet if the size is set while the base is initialising.
    if (innerContainer() && !pages_.empty()) doLayout();
}

long PageView::nearestPage() const {
    if (pages_.empty()) return -1;
    float w = contentSize().width;
    if (w <= 0.f) return 0;
    // With a width of 300 and the content at -160 the centre is 310, on page 1; at -140 it is 290,
    // on page 0.
    float centre = -innerPosition().x + w * 0.5f;
    long i = static_cast<long>(std::floor(centre / w));
    return std::clamp<long>(i, 0, static_cast<long>(pages_.size()) - 1);
}

void PageView::onInnerMoved() {
    current_ = nearestPage();
}

void PageView::scrollToPage(long index) {
    scrollToPage(index, kTurnSeconds);
}

void PageView::scrollToPage(long index, float seconds) {
    if (pages_.empty()) return;
    index = std::clamp<long>(index, 0, static_cast<long>(pages_.size()) - 1);
    scrollTo(Point(-contentSize().width * static_cast<float>(index), innerPosition().y), seconds);
}

void PageView::setCurrentPage(long index) {
    if (pages_.empty()) return;
    index = std::clamp<long>(index, 0, static_cast<long>(pages_.size()) - 1);
    stopAutoScroll();
    stopInertia();
    setInnerPosition(clampOffset(Point(-contentSize().width * static_cast<float>(index), innerPosition().y)));
    // Set after the move, which recomputes current_; equal values mean that no turn event is due.
    current_ = previous_ = index;
}

// A flick to the left from page 1 gives max(current_, 2): the next page even while the centre is
// still on 1, but no further if the drag already reached 2. Speed and travel of opposite signs
// settle on current_. A result beyond either end is left to the clamp in scrollToPage.
long PageView::settlingPage(long from) const {
    const Point v = releaseVelocity();
    const Point travel = releaseTravel();
    if (from < 0 || std::fabs(v.x) < kFlickSpeed || std::fabs(travel.x) <= kFlickDistance) return current_;
    // Content moving left (finger to the left) brings the next page in.
    if (v.x < 0.f && travel.x < 0.f) return std::max(current_, from + 1);
    if (v.x > 0.f && travel.x > 0.f) return std::min(current_, from - 1);
    return current_;
}

void PageView::onDragEnded(bool) {
    scrollToPage(settlingPage(dragFrom_));
}

void PageView::onAutoScrollEnded() {
    if (current_ != previous_) raiseTurning();
}

void PageView::raiseTurning() {
    if (pageHandler_) {
        PageHandler fn = pageHandler_;
        Ref<PageView> keep(this);
        fn(this, PageEvent::Turning);
    }
    // Updated after the handler, which can therefore read both the old and the new page.
    previous_ = current_;
}

void PageView::copyProperties(const Widget* from) {
    ScrollView::copyProperties(from);
    if (const auto* p = dynamic_cast<const PageView*>(from)) pageHandler_ = p->pageHandler_;
}

void PageView::copyChildren(const Widget* from) {
    ScrollView::copyChildren(from);
    // The base adds the clones without insertPage, so pages_ is filled here, before the layout
    // needs it.
    for (Node* child : innerContainer()->children())
        if (auto* w = dynamic_cast<Widget*>(child)) pages_.push_back(w);
    if (!pages_.empty()) current_ = previous_ = 0;
    doLayout();
}

}  // namespace pf::ui
