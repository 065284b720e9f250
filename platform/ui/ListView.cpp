/*
 * Keeps an ordered list of row widgets alongside the inner container's children and stacks them
 * from the top or from the left. appendItem, pushBackItem and addChild lead to insertItem, which
 * puts a row into the container, records it in items_ and lays the list out again. Taps arrive by
 * two routes, interceptTouch for touches on widgets inside the list and onTouchBegan/onTouchEnded
 * for the list itself, and both end in trySelect. The per-touch flags they share keep a scroll
 * from selecting and one tap from selecting twice.
 */
#include "ui/ListView.h"

#include <algorithm>

namespace pf::ui {

bool ListView::init() {
    if (!ScrollView::init()) return false;
    return true;
}

void ListView::setItemTemplate(Widget* row) {
    template_ = row;
}

Widget* ListView::appendItem() {
    if (!template_) return nullptr;
    Widget* row = template_->clone();
    if (!row) return nullptr;
    pushBackItem(row);
    return row;
}

Widget* ListView::appendItem(const Widget* rowTemplate) {
    Widget* row = rowTemplate ? rowTemplate->clone() : nullptr;
    if (row) pushBackItem(row);
    return row;
}

void ListView::pushBackItem(Widget* row) {
    insertItem(row, items_.size());
}

void ListView::addChild(Node* child) {
    if (auto* row = dynamic_cast<Widget*>(child)) {
        pushBackItem(row);
        return;
    }
    ScrollView::addChild(child);
}

void ListView::addChild(Node* child, int localZ) {
    if (auto* row = dynamic_cast<Widget*>(child)) {
        // The z is set on the row first, because pushBackItem takes only the row.
        row->setLocalZ(localZ);
        pushBackItem(row);
        return;
    }
    ScrollView::addChild(child, localZ);
}

// A row already in the list is ignored, not moved. The row is added through the inner container,
// since addChild on the list itself would lead back here. An index past the end appends.
void ListView::insertItem(Widget* row, size_t index) {
    if (!row || indexOf(row) >= 0) return;
    index = std::min(index, items_.size());
    innerContainer()->addChild(row);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), row);
    // The selection stays with its row: with row 2 selected, inserting at 1 makes it 3. The value
    // -1 is below any index and stays.
    if (selected_ >= static_cast<long>(index)) ++selected_;
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    Widget* row = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the selected row clears the selection, and removing an earlier one shifts it: 3
    // becomes 2 when row 1 goes. The select handler is not called for either.
    if (selected_ == static_cast<long>(index))
        selected_ = -1;
    else if (selected_ > static_cast<long>(index))
        --selected_;
    innerContainer()->removeChild(row, true);
    doLayout();
}

void ListView::removeAllItems() {
    // The copy keeps the pointers for the loop, while items_ is emptied first so that code run by
    // a removal finds no leaving row in it.
    std::vector<Widget*> rows = items_;
    items_.clear();
    selected_ = -1;
    for (Widget* r : rows) innerContainer()->removeChild(r, true);
    doLayout();
}

long ListView::indexOf(const Node* row) const {
    auto it = std::find(items_.begin(), items_.end(), row);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::doLayout() {
    // Rows removed from outside (removeFromParent) leave the list too.
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [this](Widget* w) { return w->parent() != innerContainer(); }),
        items_.end());
    const Size view = contentSize();
    const bool horizontal = direction() == ScrollDirection::Horizontal;
    // The margin counts between rows only: three rows of 50 with a margin of 10 need 170.
    float total = 0.f;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->boundingBox().size;
        total += (horizontal ? s.width : s.height) + (i ? margin_ : 0.f);
    }
    Size inner =
        horizontal ? Size(std::max(total, view.width), view.height) : Size(view.width, std::max(total, view.height));
    setInnerContainerSize(inner);
    inner = innerContainerSize();
    // Vertical rows go down from the container's top, as y grows upwards: in a height of 200, rows
    // of 50 with a margin of 10 start at y 150 and 90.
    float cursor = horizontal ? 0.f : inner.height;
    for (Widget* row : items_) {
        const Size s = row->boundingBox().size;
        const Point a = row->isAnchorIgnored() ? Point() : row->anchor();
        if (horizontal) {
            row->setPosition(Point(cursor + a.x * s.width, row->position().y));
            cursor += s.width + margin_;
        } else {
            row->setPosition(Point(a.x * s.width, cursor - s.height + a.y * s.height));
            cursor -= s.height + margin_;
        }
        row->doLayout();
    }
}

// Climbs from node until the parent is the inner container. A node there that is not a listed row
// gives null, and so does a climb that reaches the list.
Widget* ListView::rowOf(Node* node) const {
    for (Node* n = node; n; n = n->parent()) {
        if (n->parent() == innerContainer()) {
            auto* w = dynamic_cast<Widget*>(n);
            return w && indexOf(w) >= 0 ? w : nullptr;
        }
        if (n == this) return nullptr;
    }
    return nullptr;
}

void ListView::trySelect(Widget* row, const Point& worldPt) {
    if (selectedThisTouch_ || !row || !row->hitTest(worldPt)) return;
    for (Node* n = row; n; n = n->parent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) return;
    }
    long index = indexOf(row);
    if (index < 0) return;
    selected_ = index;
    // Set before the handler runs, so a second delivery of the same touch cannot select again.
    selectedThisTouch_ = true;
    if (selectHandler_) {
        // The copy survives a handler that replaces selectHandler_, and keep holds the list if the
        // handler releases it.
        SelectHandler fn = selectHandler_;
        Ref<ListView> keep(this);
        fn(index);
    }
}

void ListView::interceptTouch(TouchEvent event, Widget* sender, Touch* touch) {
    Ref<ListView> keep(this);
    if (event == TouchEvent::Began) {
        scrolledThisTouch_ = selectedThisTouch_ = false;
        interceptedBegan_ = true;
    } else if (event == TouchEvent::Ended || event == TouchEvent::Cancelled) {
        interceptedBegan_ = false;
    }
    // Read before the base call, which ends the drag on Ended and would make isDragging() false.
    // onTouchEnded reads it early for the same reason.
    bool wasDragging = isDragging();
    ScrollView::interceptTouch(event, sender, touch);
    if (isDragging()) scrolledThisTouch_ = true;
    if (event == TouchEvent::Ended && touch && !wasDragging && !scrolledThisTouch_)
        trySelect(rowOf(sender), touch->location());
}

bool ListView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // Reached through a row widget first? Then that began already started this touch.
    if (!interceptedBegan_) scrolledThisTouch_ = selectedThisTouch_ = false;
    interceptedBegan_ = false;
    return true;
}

void ListView::onTouchEnded(Touch* touch) {
    Ref<ListView> keep(this);
    bool scrolled = isDragging() || scrolledThisTouch_;
    scrolledThisTouch_ = false;
    ScrollView::onTouchEnded(touch);
    if (scrolled || !touch) return;
    // The finger landed on the list itself (rows without touch of their own).
    for (Widget* row : items_)
        if (row->isVisible() && row->hitTest(touch->location())) {
            trySelect(row, touch->location());
            break;
        }
}

void ListView::copyProperties(const Widget* from) {
    ScrollView::copyProperties(from);
    if (const auto* l = dynamic_cast<const ListView*>(from)) {
        // The clone shares the template object with its source.
        template_ = l->template_;
        margin_ = l->margin_;
        selectHandler_ = l->selectHandler_;
    }
}

// The base adds the cloned rows straight to the inner container, bypassing insertItem, so items_
// is collected here before the layout.
void ListView::copyChildren(const Widget* from) {
    ScrollView::copyChildren(from);
    for (Node* child : innerContainer()->children())
        if (auto* w = dynamic_cast<Widget*>(child)) items_.push_back(w);
    doLayout();
}

}  // namespace pf::ui
