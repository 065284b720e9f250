// ListView: a scroll view whose inner container holds rows stacked from the top (or from
// the left), cloned from a template or added as they are, and a row selection by tap.
//
// A tap that begins and ends on a row (or on a widget inside it) without scrolling selects
// the row, after that widget's own handlers ran. A disabled row, or a row under a disabled
// ancestor, is never selected.
#pragma once

#include <functional>

#include "ui/ScrollView.h"

namespace pf::ui {

class ListView : public ScrollView {
public:
    using SelectHandler = std::function<void(long index)>;

    static ListView* create() { return createObject<ListView>(); }
    bool init() override;

    // The row appendItem() clones (retained).
    void setItemTemplate(Widget* row);
    Widget* itemTemplate() const { return template_.get(); }
    // Adds a clone of the template; null when there is none.
    Widget* appendItem();
    // Adds a clone of the given row (the row itself stays as it is).
    Widget* appendItem(const Widget* rowTemplate);
    void pushBackItem(Widget* row);
    void insertItem(Widget* row, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<Widget*>& items() const { return items_; }
    Widget* item(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    long indexOf(const Node* row) const;
    // A widget added as a child (as a scene file adds the rows it lists) becomes the last row;
    // any other node goes into the inner container as it is.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void setItemsMargin(float margin);
    float itemsMargin() const { return margin_; }

    void setSelectHandler(SelectHandler fn) { selectHandler_ = std::move(fn); }
    // -1 until a row is selected.
    long selectedIndex() const { return selected_; }
    // Places the rows and sizes the inner container to them.
    void doLayout() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

public:
    ListView() = default;

protected:
    ~ListView() override = default;
    void interceptTouch(TouchEvent event, Widget* sender, Touch* touch) override;
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copyProperties(const Widget* from) override;
    void copyChildren(const Widget* from) override;

    // The row holding node (a direct child of the inner container), or null.
    Widget* rowOf(Node* node) const;
    void trySelect(Widget* row, const Point& worldPt);

private:
    Ref<Widget> template_;
    std::vector<Widget*> items_;  // children of the inner container
    float margin_ = 0.f;
    long selected_ = -1;
    SelectHandler selectHandler_;
    bool scrolledThisTouch_ = false;
    // A touch that reaches the list twice (through a row widget that lets it through, and on
    // the list itself) selects once.
    bool selectedThisTouch_ = false;
    bool interceptedBegan_ = false;
};

}  // namespace pf::ui
