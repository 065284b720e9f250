/*
 * Lays out cells along one axis and keeps nodes only for those in view. reload() empties the used
 * list, measure() turns the data source's sizes into start positions and a total length, and
 * refreshCells() then matches the used cells to visibleIndices(). Scrolling reaches refreshCells()
 * through onInnerMoved() without measuring again, so changed counts or sizes need a reload().
 * Cells move between used_ and free_, and the touch methods report a tap to the delegate when no
 * drag took place.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

bool TableView::init() {
    return ScrollView::init();
}

bool TableView::init(TableDataSource* source, const Size& size, Node* container) {
    if (!init()) return false;
    setAnchorIgnored(true);
    // source_ is still null here, so this override does not reload before cellParent_ is set.
    setDirection(ScrollDirection::Vertical);
    source_ = source;
    setContentSize(size);
    cellParent_ = innerContainer();
    if (container) {
        container->setAnchor(Point());
        container->setPosition(Point());
        innerContainer()->addChild(container);
        cellParent_ = container;
    }
    reload();
    return true;
}

void TableView::setFillOrder(FillOrder order) {
    fillOrder_ = order;
    reload();
}

void TableView::setDirection(ScrollDirection d) {
    // Both and None become Vertical, since the cells run along a single axis.
    ScrollView::setDirection(d == ScrollDirection::Horizontal ? ScrollDirection::Horizontal
                                                              : ScrollDirection::Vertical);
    if (source_) reload();
}

void TableView::measure() {
    size_t n = source_ ? source_->numberOfCells(this) : 0;
    starts_.assign(n, 0.f);
    sizes_.assign(n, Size());
    total_ = 0.f;
    for (size_t i = 0; i < n; ++i) {
        Size s = source_->cellSize(this, i);
        // A broken size must not poison the positions of every later cell.
        if (!std::isfinite(s.width) || s.width < 0.f) s.width = 0.f;
        if (!std::isfinite(s.height) || s.height < 0.f) s.height = 0.f;
        sizes_[i] = s;
        starts_[i] = total_;
        total_ += vertical() ? s.height : s.width;
    }
    const Size view = contentSize();
    Point keep = innerPosition();
    // Top-down tables keep the gap above the view, so the same rows stay in view (and a new
    // table opens at its first row).
    if (vertical() && fillOrder_ == FillOrder::TopDown) {
        // With a view of 100, an inner height of 300 and y = -150 the gap is 50; a new total of
        // 500 gives y = 100 + 50 - 500 = -350, and the gap is again 50.
        float topGap = keep.y + innerContainerSize().height - view.height;
        keep.y = view.height + topGap - std::max(total_, view.height);
    }
    // The inner size is never below the view, so a short top-down table still starts at the view's
    // top.
    Size inner = vertical() ? Size(innerContainerSize().width, std::max(total_, view.height))
                            : Size(std::max(total_, view.width), innerContainerSize().height);
    innerContainer()->setContentSize(inner);
    // Re-clamp only along the axis; the other keeps what the owner set.
    setInnerPosition(clampOffset(keep));
}

Point TableView::cellOrigin(size_t index) const {
    if (index >= starts_.size()) return Point();
    const Size inner = innerContainerSize();
    if (vertical()) {
        // y grows upwards, so a top-down cell hangs from the inner top: inner height 500, start 40
        // and height 60 give y = 400. Bottom-up starts count from 0 at the bottom.
        float y =
            fillOrder_ == FillOrder::TopDown ? inner.height - starts_[index] - sizes_[index].height : starts_[index];
        return Point(0.f, y);
    }
    return Point(starts_[index], 0.f);
}

std::vector<size_t> TableView::visibleIndices() const {
    std::vector<size_t> out;
    const Size view = contentSize();
    const Point off = innerPosition();
    // The view's window in inner coordinates: y = -350 with a view height of 100 covers 350 to
    // 450. A cell that only touches an edge is left out.
    float lo = vertical() ? -off.y : -off.x;
    float hi = lo + (vertical() ? view.height : view.width);
    for (size_t i = 0; i < starts_.size(); ++i) {
        Point o = cellOrigin(i);
        float a = vertical() ? o.y : o.x;
        float b = a + (vertical() ? sizes_[i].height : sizes_[i].width);
        if (b > lo && a < hi) out.push_back(i);
    }
    if (vertical() && fillOrder_ == FillOrder::BottomUp) std::sort(out.begin(), out.end());
    return out;
}

void TableView::refreshCells() {
    // The data source calls below may lead back here; the flag makes the nested call return.
    if (refreshing_ || !source_) return;
    refreshing_ = true;
    Ref<TableView> keep(this);
    std::vector<size_t> wanted = visibleIndices();
    // Cells out of view go to the free list first, so the data source can reuse them.
    RefList<TableCell> still;
    for (TableCell* c : RefList<TableCell>(used_)) {
        bool stays =
            c->idx() >= 0 && std::find(wanted.begin(), wanted.end(), static_cast<size_t>(c->idx())) != wanted.end();
        if (stays) {
            still.pushBack(c);
        } else {
            free_.pushBack(c);
            c->removeFromParent(false);
            c->reset();
        }
    }
    used_ = still;
    for (size_t i : wanted) {
        if (cellAtIndexIfVisible(i)) continue;
        TableCell* cell = source_->cellAtIndex(this, i);
        if (!cell) continue;
        // The source may hand back a cell still on the free list; left there, it could be given
        // out for a second index.
        free_.erase(cell);
        cell->setIdx(static_cast<long>(i));
        cell->setAnchor(Point());
        cell->setPosition(cellOrigin(i));
        if (cell->parent() != cellParent_) {
            if (cell->parent()) cell->removeFromParent(false);
            cellParent_->addChild(cell);
        }
        used_.pushBack(cell);
    }
    refreshing_ = false;
}

void TableView::reload() {
    for (TableCell* c : RefList<TableCell>(used_)) {
        free_.pushBack(c);
        c->removeFromParent(false);
        c->reset();
    }
    used_.clear();
    measure();
    refreshCells();
}

TableCell* TableView::reuseCell() {
    if (free_.empty()) return nullptr;
    TableCell* c = free_.front();
    // The list may hold the last reference, so the cell's life is extended before the erase drops
    // it.
    c->retain();
    c->autoRelease();
    free_.eraseAt(0);
    return c;
}

TableCell* TableView::cellAtIndexIfVisible(size_t index) const {
    for (TableCell* c : used_)
        if (c->idx() == static_cast<long>(index)) return c;
    return nullptr;
}

void TableView::setOffset(const Point& offset, bool animated) {
    Point target = clampOffset(offset);
    if (animated) {
        scrollTo(target, 0.3f);
        return;
    }
    stopAutoScroll();
    stopInertia();
    setInnerPosition(target);
}

void TableView::onInnerMoved() {
    refreshCells();
}

TableCell* TableView::cellUnder(const Point& worldPt) const {
    for (TableCell* c : used_) {
        Point local = c->toNodeSpace(worldPt);
        // The measured size of the index counts, not the node's own size, so a tap anywhere in the
        // row's slot hits.
        if (Rect(Point(), sizes_.empty() || c->idx() < 0 ? c->contentSize() : sizes_[static_cast<size_t>(c->idx())])
                .contains(local))
            return c;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touchMoved_ = false;
    touchStart_ = touch->location();
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (touch && isDragging()) touchMoved_ = true;
}

void TableView::onTouchEnded(Touch* touch) {
    Ref<TableView> keep(this);
    // Read before the base call, which ends the drag.
    bool moved = touchMoved_ || isDragging();
    touchMoved_ = false;
    ScrollView::onTouchEnded(touch);
    if (moved || !touch || !delegate_) return;
    if (!hitTest(touch->location())) return;
    if (TableCell* c = cellUnder(touch->location())) delegate_->cellTouched(this, c);
}

void TableView::onTouchCancelled(Touch* touch) {
    touchMoved_ = false;
    ScrollView::onTouchCancelled(touch);
}

void TableView::onTouchDeclined(Touch* touch) {
    touchMoved_ = false;
    ScrollView::onTouchDeclined(touch);
}

}  // namespace pf::ui
