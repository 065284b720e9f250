/*
 * Passes each touch to the table first and then to the callback set for that phase, while a flag
 * remembers whether the touch dragged the content. The flag is cleared when the table accepts a
 * new touch, so it can still be read after the touch has ended.
 */
#include "Framework/CharaSelectTableView.h"

#include <new>

#include "base/RefCounted.h"

CharaSelectTableView* CharaSelectTableView::create(pf::ui::TableDataSource* dataSource, const pf::Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

CharaSelectTableView* CharaSelectTableView::create(pf::ui::TableDataSource* dataSource, const pf::Size& viewSize,
                                                   pf::Node* container) {
    // init() with the source lays out the cells and the content size, as the table's own
    // creation does.
    return pf::createObject<CharaSelectTableView>(dataSource, viewSize, container);
}

void CharaSelectTableView::stopScrolling() {
    stopDeceleration();
    stopAnimatedScroll();
}

bool CharaSelectTableView::onTouchBegan(pf::Touch* touch) {
    if (!pf::ui::TableView::onTouchBegan(touch)) return false;
    scrolled = false;
    if (!onTouchBeganCallback) return true;
    if (onTouchBeganCallback(touch)) return true;
    // Declined after the table began tracking: the drag it started must not linger.
    pf::ui::TableView::onTouchDeclined(touch);
    return false;
}

void CharaSelectTableView::onTouchMoved(pf::Touch* touch) {
    // The callback may drop the last other reference to this table; this one keeps it alive until
    // the method returns.
    pf::Ref<CharaSelectTableView> keep(this);
    pf::ui::TableView::onTouchMoved(touch);
    if (isDragging()) scrolled = true;
    if (onTouchMovedCallback) onTouchMovedCallback(touch);
}

void CharaSelectTableView::onTouchEnded(pf::Touch* touch) {
    pf::Ref<CharaSelectTableView> keep(this);
    // Checked before the table handles the end of the touch, which may clear its dragging state.
    if (isDragging()) scrolled = true;
    pf::ui::TableView::onTouchEnded(touch);
    if (onTouchEndedCallback) onTouchEndedCallback(touch);
}

void CharaSelectTableView::onTouchCancelled(pf::Touch* touch) {
    pf::Ref<CharaSelectTableView> keep(this);
    pf::ui::TableView::onTouchCancelled(touch);
    if (onTouchCancelledCallback) onTouchCancelledCallback(touch);
}
