// Scroll, list, page and table views: clamped drags, inertia that stops, row selection,
// page turns, cell reuse, and the edit box limit.
#include "UiFixture.h"
#include "testing/Keyboard.h"
#include "testing/TreeDump.h"
#include "ui/Widgets.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

class ScrollingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng("btn.png", 80, 40);
    }
    template <class V>
    V* place(V* v, const Size& size = Size(400, 400)) {
        v->setAnchor(Point(0, 0));
        v->setPosition(100, 100);
        v->setContentSize(size);
        scene()->addChild(v);
        return v;
    }
};

TEST_F(ScrollingTest, DragIsClampedAndInertiaComesToAStop) {
    ScrollView* sv = place(ScrollView::create());
    sv->setInnerContainerSize(Size(400, 1200));
    EXPECT_EQ(sv->innerPosition(), Point(0, -800));  // the top in view
    std::vector<ScrollEvent> seen;
    sv->setScrollHandler([&](ScrollView*, ScrollEvent e) { seen.push_back(e); });

    // Slow drag up by 150: the content follows (less the few points before the drag is
    // recognised), no inertia.
    drag({300, 200}, {300, 350}, 150);
    EXPECT_GE(sv->innerPosition().y, -656);
    EXPECT_LE(sv->innerPosition().y, -650);
    EXPECT_FALSE(sv->isDecelerating());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), ScrollEvent::ScrollEnded);
    EXPECT_GT(std::count(seen.begin(), seen.end(), ScrollEvent::Scrolling), 5);

    // Dragging far past the end stops at the edge.
    drag({300, 150}, {300, 480}, 30);
    drag({300, 150}, {300, 480}, 30);
    drag({300, 150}, {300, 480}, 30);
    EXPECT_EQ(sv->innerPosition().y, 0);
    EXPECT_EQ(sv->innerPosition().x, 0);  // a vertical view never moves sideways

    // A fling keeps moving after the finger lifts, then stops and says so.
    sv->jumpToTop();
    seen.clear();
    drag({300, 150}, {300, 330}, 3);
    EXPECT_TRUE(sv->isDecelerating());
    float atLift = sv->innerPosition().y;
    int steps = 0;
    while (sv->isDecelerating() && steps < 600) {
        step();
        ++steps;
    }
    EXPECT_LT(steps, 600);
    EXPECT_GT(sv->innerPosition().y, atLift);
    EXPECT_LE(sv->innerPosition().y, 0);
    EXPECT_EQ(seen.back(), ScrollEvent::ScrollEnded);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScrollEvent::ScrollEnded), 1);

    // With bounce on, running into an edge says which one, once per drag.
    sv->setBounceEnabled(true);
    sv->jumpToTop();
    seen.clear();
    drag({300, 150}, {300, 480}, 60);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScrollEvent::BounceBottom), 0);
    drag({300, 480}, {300, 100}, 60);
    drag({300, 480}, {300, 100}, 60);
    drag({300, 480}, {300, 100}, 60);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScrollEvent::BounceTop), 3);
    sv->setBounceEnabled(false);

    // A view taken off the screen mid-fling and put back flings again.
    sv->jumpToTop();
    drag({300, 150}, {300, 330}, 3);
    ASSERT_TRUE(sv->isDecelerating());
    sv->retain();
    sv->removeFromParent();
    EXPECT_FALSE(sv->isDecelerating());
    scene()->addChild(sv);
    sv->release();
    sv->jumpToTop();
    drag({300, 150}, {300, 330}, 3);
    float lifted = sv->innerPosition().y;
    step(5);
    EXPECT_GT(sv->innerPosition().y, lifted);

    // Jumps and scrollBy clamp too.
    sv->jumpToPercentY(150);
    EXPECT_EQ(sv->innerPosition().y, 0);
    sv->jumpToPercentY(50);
    EXPECT_EQ(sv->innerPosition().y, -400);
    sv->scrollBy(Point(0, -5000));
    EXPECT_EQ(sv->innerPosition().y, -800);
}

TEST_F(ScrollingTest, ClippedChildrenOutsideTheViewNeitherShowNorTakeTouches) {
    ScrollView* sv = place(ScrollView::create());
    sv->setInnerContainerSize(Size(400, 1200));
    Button* inView = Button::create("btn.png");
    inView->setPosition(200, 1100);  // world y 100 - 800 + 1100 = 400
    Button* below = Button::create("btn.png");
    below->setPosition(200, 300);  // world y -400: under the view
    int clicks = 0;
    for (Button* b : {inView, below}) {
        b->setClickHandler([&](Widget*) { ++clicks; });
        sv->addChild(b);
    }
    EXPECT_EQ(inView->parent(), sv->innerContainer());
    step();
    EXPECT_TRUE(pf::testing::visibleAt(inView->normalFace(), Point(300, 400)));
    tap({300, 400});
    EXPECT_EQ(clicks, 1);
    // Move the button under the view's bottom edge, where the clip hides it.
    inView->setPosition(200, 795);  // world y 95
    step();
    EXPECT_FALSE(pf::testing::visibleAt(inView->normalFace(), Point(300, 95)));
    tap({300, 95});
    EXPECT_EQ(clicks, 1);
}

// A list of rows (600 × 100 panels) with a button at each row's right.
class ListTest : public ScrollingTest {
protected:
    ListView* makeList(Node* parent, int rows) {
        ListView* list = ListView::create();
        list->setAnchor(Point(0, 0));
        list->setPosition(100, 100);
        list->setContentSize(Size(400, 400));
        parent->addChild(list);
        Panel* row = Panel::create();
        row->setContentSize(Size(400, 100));
        row->setName("row");
        Button* b = Button::create("btn.png");
        b->setName("btn");
        b->setPosition(340, 50);
        b->setClickHandler([this](Widget* w) { order.push_back("click " + std::to_string(w->parent()->tag())); });
        row->addChild(b);
        list->setItemTemplate(row);
        for (int i = 0; i < rows; ++i) list->appendItem()->setTag(i);
        list->setSelectHandler([this](long i) { order.push_back("select " + std::to_string(i)); });
        return list;
    }
    // World centre of row i's button and of its blank middle (rows from the top: 400..500 is row 0).
    static Point buttonOf(int i) { return Point(100 + 340, 500 - 50 - 100 * static_cast<float>(i)); }
    static Point blankOf(int i) { return Point(200, 500 - 50 - 100 * static_cast<float>(i)); }
    std::vector<std::string> order;
};

TEST_F(ListTest, TapsSelectRowsAfterTheirWidgetsAndDragsSelectNothing) {
    ListView* list = makeList(scene(), 10);
    ASSERT_EQ(list->items().size(), 10u);
    EXPECT_EQ(list->innerContainerSize(), Size(400, 1000));
    EXPECT_EQ(list->item(3)->tag(), 3);
    EXPECT_NE(list->item(3)->childByName("btn"), nullptr);  // clones keep child names

    tap(buttonOf(1));
    EXPECT_EQ(order, (std::vector<std::string>{"click 1", "select 1"}));
    EXPECT_EQ(list->selectedIndex(), 1);

    order.clear();
    tap(blankOf(2));  // rows take no touch themselves: the list's own tap
    EXPECT_EQ(order, (std::vector<std::string>{"select 2"}));

    // A vertical drag that starts on a button scrolls, cancels the button and selects nothing.
    order.clear();
    float before = list->innerPosition().y;
    drag(buttonOf(1), buttonOf(1) + Point(0, 120), 12);
    EXPECT_TRUE(order.empty()) << order.front();
    EXPECT_GT(list->innerPosition().y, before);
    EXPECT_EQ(list->selectedIndex(), 2);

    // A small wobble under the threshold is still a tap.
    list->jumpToTop();
    order.clear();
    touch(TouchPhase::Began, buttonOf(0));
    touch(TouchPhase::Moved, buttonOf(0) + Point(0, 4));
    touch(TouchPhase::Ended, buttonOf(0) + Point(0, 4));
    EXPECT_EQ(order, (std::vector<std::string>{"click 0", "select 0"}));
}

TEST_F(ListTest, ButtonsThatLetTouchesThroughScrollTheListOnce) {
    ListView* list = makeList(scene(), 10);
    for (Widget* row : list->items()) static_cast<Widget*>(row->childByName("btn"))->setSwallowTouches(false);
    float before = list->innerPosition().y;
    drag(buttonOf(1), buttonOf(1) + Point(0, 100), 20);
    // The drag is recognised after 5 points; the rest moves the content once, not twice.
    EXPECT_NEAR(list->innerPosition().y - before, 95, 5.01f);
    EXPECT_TRUE(order.empty());
    list->jumpToTop();
    tap(buttonOf(2));
    EXPECT_EQ(order, (std::vector<std::string>{"click 2", "select 2"}));
}

TEST_F(ListTest, ListStillScrollsAfterARowButtonRebuiltTheList) {
    ListView* list = makeList(scene(), 6);
    auto* first = static_cast<Button*>(list->item(0)->childByName("btn"));
    first->setClickHandler([list](Widget*) {
        list->removeAllItems();
        for (int i = 0; i < 8; ++i) list->appendItem()->setTag(10 + i);
    });
    tap(buttonOf(0));
    ASSERT_EQ(list->items().size(), 8u);
    EXPECT_EQ(list->item(0)->tag(), 10);
    float before = list->innerPosition().y;
    drag(buttonOf(1), buttonOf(1) + Point(0, 100), 20);
    EXPECT_GT(list->innerPosition().y, before);
}

TEST_F(ListTest, DisabledRowsAndRowsUnderDisabledAncestorsAreNeverSelected) {
    Panel* holder = Panel::create();
    holder->setAnchor(Point(0, 0));
    holder->setContentSize(Size(640, 1136));
    scene()->addChild(holder);
    ListView* list = makeList(holder, 4);
    list->item(1)->setEnabled(false);
    tap(buttonOf(1));
    tap(blankOf(1));
    EXPECT_EQ(order, (std::vector<std::string>{"click 1"}));  // the button still works
    EXPECT_EQ(list->selectedIndex(), -1);

    order.clear();
    holder->setEnabled(false);
    tap(buttonOf(2));
    EXPECT_EQ(order, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(list->selectedIndex(), -1);

    // Removing rows keeps the selection pointing at the same row.
    holder->setEnabled(true);
    tap(blankOf(3));
    EXPECT_EQ(list->selectedIndex(), 3);
    list->removeItem(0);
    EXPECT_EQ(list->selectedIndex(), 2);
    list->removeItem(2);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ScrollingTest, PageChangeMidDragRaisesOneTurn) {
    PageView* pv = place(PageView::create());
    for (int i = 0; i < 3; ++i) {
        Panel* p = Panel::create();
        p->setTag(i);
        pv->addPage(p);
    }
    EXPECT_EQ(pv->innerContainerSize(), Size(1200, 400));
    EXPECT_EQ(pv->page(2)->contentSize(), Size(400, 400));
    std::vector<long> turns;
    pv->addEventListener([&](PageView* v, PageEvent) { turns.push_back(v->currentPage()); });

    drag({450, 300}, {200, 300}, 25, false);
    EXPECT_EQ(pv->currentPage(), 1);  // updated while the finger is down
    EXPECT_TRUE(turns.empty());
    touch(TouchPhase::Ended, {200, 300});
    step(40);
    EXPECT_EQ(turns, (std::vector<long>{1}));
    EXPECT_EQ(pv->previousPage(), 1);
    EXPECT_EQ(pv->innerPosition().x, -400);

    // A short drag settles back on the same page without a turn.
    drag({300, 300}, {250, 300}, 10);
    step(40);
    EXPECT_EQ(turns.size(), 1u);
    EXPECT_EQ(pv->innerPosition().x, -400);

    // setCurrentPage jumps without a turn; scrollToPage turns once it arrives.
    pv->setCurrentPage(0);
    EXPECT_EQ(pv->innerPosition().x, 0);
    pv->scrollToPage(2);
    step(40);
    EXPECT_EQ(turns, (std::vector<long>{1, 2}));
    pv->removeAllPages();
    EXPECT_EQ(pv->currentPage(), -1);
}

TEST_F(ScrollingTest, FlickTurnsToTheNeighbourASlowDragSettlesOnTheNearest) {
    PageView* pv = place(PageView::create());
    for (int i = 0; i < 3; ++i) pv->addPage(Panel::create());
    std::vector<long> turns;
    pv->addEventListener([&](PageView* v, PageEvent) { turns.push_back(v->currentPage()); });
    struct Case {
        Point from, to;
        int frames;
        long page;
    };
    const Case cases[] = {
        {{300, 300}, {220, 300}, 30, 0},  // 80 points slowly: back to page 0
        {{300, 300}, {220, 300}, 4, 1},   // the same way fast: the next page
        {{300, 300}, {285, 300}, 1, 1},   // fast but only 15 points: stays
        {{300, 300}, {220, 300}, 4, 2},   // fast again: page 2
        {{300, 300}, {220, 300}, 4, 2},   // the last page has no next one
        {{200, 300}, {280, 300}, 4, 1},   // fast to the right: back one page
    };
    for (const Case& c : cases) {
        drag(c.from, c.to, c.frames);
        step(40);
        EXPECT_EQ(pv->currentPage(), c.page) << c.frames << " frames to " << c.to.x;
        EXPECT_EQ(pv->innerPosition().x, -400.f * static_cast<float>(c.page));
    }
    EXPECT_EQ(turns, (std::vector<long>{1, 2, 1}));
}

class CountingSource : public TableDataSource, public TableDelegate {
public:
    Size cellSize(TableView*, size_t) override { return Size(300, 80); }
    size_t numberOfCells(TableView*) override { return count; }
    TableCell* cellAtIndex(TableView* table, size_t) override {
        TableCell* c = table->reuseCell();
        if (!c) {
            c = TableCell::create();
            ++created;
        } else {
            ++reused;
        }
        return c;
    }
    void cellTouched(TableView*, TableCell* cell) override { touched.push_back(cell->idx()); }
    size_t count = 100;
    int created = 0, reused = 0;
    std::vector<long> touched;
};

TEST_F(ScrollingTest, TableReusesCellsWhileScrollingAndHasNoneOffScreen) {
    CountingSource src;
    TableView* table = TableView::create(&src, Size(300, 400));
    table->setDelegate(&src);
    table->setPosition(0, 0);
    scene()->addChild(table);
    EXPECT_TRUE(table->isAnchorIgnored());
    EXPECT_EQ(table->visibleIndices(), (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(src.created, 5);
    ASSERT_NE(table->cellAtIndexIfVisible(0), nullptr);
    EXPECT_EQ(table->cellAtIndexIfVisible(0)->position(), Point(0, 8000 - 80));
    EXPECT_EQ(table->cellAtIndexIfVisible(5), nullptr);

    for (int i = 0; i < 8; ++i) drag({150, 20}, {150, 380}, 20);
    step(300);  // any inertia ends
    std::vector<size_t> shown = table->visibleIndices();
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.front(), 20u);
    EXPECT_LE(src.created, 7);  // one view's worth plus a partial cell at each edge
    EXPECT_GT(src.reused, 20);
    EXPECT_EQ(table->cellAtIndexIfVisible(0), nullptr);
    for (size_t i : shown) {
        TableCell* c = table->cellAtIndexIfVisible(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->idx(), static_cast<long>(i));
        EXPECT_EQ(c->parent(), table->container());
    }
    EXPECT_EQ(table->container()->childCount(), shown.size());

    // A tap on a cell tells the delegate; a drag does not.
    src.touched.clear();
    table->setOffset(Point(0, -(8000 - 400)));  // back to the top
    tap({150, 360});
    EXPECT_EQ(src.touched, (std::vector<long>{0}));
    drag({150, 360}, {150, 200}, 10);
    EXPECT_EQ(src.touched.size(), 1u);

    // A horizontal table lays its cells out side by side.
    table->setDirection(ScrollDirection::Horizontal);
    EXPECT_EQ(table->cellOrigin(2), Point(600, 0));
    EXPECT_EQ(table->visibleIndices(), (std::vector<size_t>{0}));
    table->setDirection(ScrollDirection::Vertical);

    // Fewer cells after a reload: the free list takes the rest.
    src.count = 3;
    table->reload();
    EXPECT_EQ(table->visibleIndices(), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(table->container()->childCount(), 3u);
}

class DecliningTable : public TableView {
public:
    static DecliningTable* create(TableDataSource* src, const Size& size) {
        return createObject<DecliningTable>(src, size, nullptr);
    }
    bool onTouchBegan(Touch* touch) override {
        bool taken = TableView::onTouchBegan(touch);
        return taken && accept;
    }
    bool accept = false;
};

TEST_F(ScrollingTest, TableKeepsTheOwnersXThroughDragFlingAndReload) {
    CountingSource src;
    TableView* table = TableView::create(&src, Size(300, 400));
    scene()->addChild(table);
    table->setOffset(Point(-610, -1000));
    EXPECT_EQ(table->offset(), Point(-610, -1000));
    table->setOffset(Point(-610, 500));  // y clamps, x stays
    EXPECT_EQ(table->offset(), Point(-610, 0));
    table->setOffset(Point(-610, -4000));
    drag({150, 100}, {250, 300}, 20);  // slow, diagonal
    EXPECT_EQ(table->offset().x, -610);
    EXPECT_GT(table->offset().y, -4000);
    drag({150, 100}, {150, 300}, 2);  // a fling
    step(200);
    EXPECT_EQ(table->offset().x, -610);
    table->reload();
    EXPECT_EQ(table->offset().x, -610);
}

TEST_F(ScrollingTest, DeclinedBeganLeavesNoTouchState) {
    CountingSource src;
    DecliningTable* table = DecliningTable::create(&src, Size(300, 400));
    scene()->addChild(table);
    float y = table->offset().y;
    drag({150, 100}, {150, 300}, 10);
    EXPECT_EQ(table->offset().y, y);
    EXPECT_FALSE(table->isDragging());
    table->accept = true;
    drag({150, 100}, {150, 300}, 10);
    EXPECT_GT(table->offset().y, y);
}

class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
    std::vector<std::string> log;
};

TEST_F(ScrollingTest, EditBoxLimitCountsCodePoints) {
    writePng("field.png", 30, 30);
    EditBox* box = EditBox::create(Size(400, 60), NineSlice::create("field.png"));
    ASSERT_NE(box, nullptr);
    RecordingDelegate d;
    box->setDelegate(&d);
    box->setMaxLength(5);
    box->setPlaceholder("シリアルコードを入力してください");
    EXPECT_EQ(box->shownText(), "シリアルコードを入力してください");

    EXPECT_EQ(pf::testing::typeText(box, "あいうえおか"), 5u);
    EXPECT_EQ(box->getText(), "あいうえお");
    EXPECT_EQ(d.log.front(), "begin");
    EXPECT_EQ(d.log.back(), "changed あいうえお");
    EXPECT_EQ(d.log.size(), 6u);
    EXPECT_EQ(box->shownText(), "あいうえお");

    box->deleteBackward();
    EXPECT_EQ(box->getText(), "あいうえ");
    EXPECT_EQ(pf::testing::typeText(box, "A𠀋Z"), 1u);  // a four-byte character is one
    EXPECT_EQ(box->getText(), "あいうえA");
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "あいう");
    box->setMaxLength(0);
    EXPECT_EQ(pf::testing::typeText(box, "1234567890"), 10u);

    d.log.clear();
    EXPECT_FALSE(box->typeCodePoint("\n"));  // single line: the return key
    EXPECT_EQ(d.log, (std::vector<std::string>{"return", "end"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(box->typeCodePoint("x"));
    box->setText("");
    EXPECT_EQ(box->shownText(), "シリアルコードを入力してください");

    // A tap on the box opens the editing.
    box->setPosition(320, 600);
    scene()->addChild(box);
    d.log.clear();
    tap({320, 600});
    EXPECT_EQ(d.log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::focused(), box);
    // A second box takes the keyboard: the first one's editing ends.
    EditBox* other = EditBox::create(Size(100, 40));
    other->beginEditing();
    EXPECT_EQ(d.log.back(), "end");
    EXPECT_EQ(EditBox::focused(), other);
    other->endEditing();
    EXPECT_EQ(EditBox::focused(), nullptr);
    box->beginEditing();
    box->removeFromParent();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::focused(), nullptr);
}

}  // namespace
