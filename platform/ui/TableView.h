// TableView: a scroll view that shows only the cells in view, asking its data source for
// them and recycling the cells that scroll away (reuseCell).
#pragma once

#include <vector>

#include "ui/ScrollView.h"
#include "ui/TableCell.h"

namespace pf::ui {

class TableView;

class TableDataSource {
public:
    virtual ~TableDataSource() = default;
    virtual Size cellSize(TableView* table, size_t index) = 0;
    // Usually takes table->reuseCell() first and makes a new cell only when it is null.
    virtual TableCell* cellAtIndex(TableView* table, size_t index) = 0;
    virtual size_t numberOfCells(TableView* table) = 0;
};

class TableDelegate {
public:
    virtual ~TableDelegate() = default;
    // A tap that began and ended on the cell without scrolling.
    virtual void cellTouched(TableView* table, TableCell* cell) = 0;
};

enum class FillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    // container: an optional node that holds the cells inside the scrolling container.
    static TableView* create(TableDataSource* source, const Size& size, Node* container = nullptr) {
        return createObject<TableView>(source, size, container);
    }

    bool init() override;
    virtual bool init(TableDataSource* source, const Size& size, Node* container);

    void setDataSource(TableDataSource* source) { source_ = source; }
    TableDataSource* dataSource() const { return source_; }
    void setDelegate(TableDelegate* delegate) { delegate_ = delegate; }
    TableDelegate* delegate() const { return delegate_; }
    void setFillOrder(FillOrder order);
    FillOrder fillOrder() const { return fillOrder_; }
    // The scrolling axis: Vertical (default) or Horizontal; the cells are placed again.
    void setDirection(ScrollDirection d) override;

    // Drops every cell to the free list, measures again and asks for the visible cells.
    void reload();
    // A cell from the free list (retained until the end of the step), or null.
    TableCell* reuseCell();
    // The cell shown for the index, or null when it is not in view.
    TableCell* cellAtIndexIfVisible(size_t index) const;
    // The indices in view, first to last.
    std::vector<size_t> visibleIndices() const;
    size_t freeCellCount() const { return free_.size(); }

    Node* container() const { return innerContainer(); }
    Point offset() const { return innerPosition(); }
    // Not animated: placed exactly, the scrolling axis clamped, the other kept as given.
    void setOffset(const Point& offset, bool animated = false);
    void stopDeceleration() { stopInertia(); }
    void stopAnimatedScroll() { stopAutoScroll(); }
    // The cell origin of an index in the container.
    Point cellOrigin(size_t index) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

public:
    TableView() = default;

protected:
    ~TableView() override = default;
    void onInnerMoved() override;
    void onTouchDeclined(Touch* touch) override;
    Widget* createCloneInstance() const override { return nullptr; }  // cells come from a data source
    void refreshCells();
    bool vertical() const { return direction() != ScrollDirection::Horizontal; }

private:
    void measure();
    TableCell* cellUnder(const Point& worldPt) const;

    TableDataSource* source_ = nullptr;
    TableDelegate* delegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    Node* cellParent_ = nullptr;
    std::vector<float> starts_;  // along the axis, from the fill start
    std::vector<Size> sizes_;
    float total_ = 0.f;
    RefList<TableCell> used_;
    RefList<TableCell> free_;
    bool refreshing_ = false;
    bool touchMoved_ = false;
    Point touchStart_;
};

}  // namespace pf::ui
