// Buttons: the hit table, faces and press zoom, click on release inside, the factory,
// layout parameters and clones.
#include "Core/UtilButton.h"
#include "UiFixture.h"
#include "scene/Label.h"
#include "testing/TreeDump.h"
#include "ui/Widgets.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

// The pictures are 100 x 50, so a button centred at (200, 300) covers x 150 to 250 and y 275 to
// 325; the touch points in the tests are chosen around those edges.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng("btn/normal.png", 100, 50);
        writePng("btn/pressed.png", 100, 50);
        writePng("btn/disabled.png", 100, 50);
    }
    // A button centred at (200, 300) inside a holder node, recording its events.
    Button* makeButton(Node* holder) {
        Button* b = Button::create("btn/normal.png", "btn/pressed.png", "btn/disabled.png");
        b->setPosition(200, 300);
        // Both handlers capture the fixture, so neither the button nor a clone of it may be
        // touched after the test has ended.
        b->setTouchHandler([this](Widget*, TouchEvent e) { events.push_back(static_cast<int>(e)); });
        b->setClickHandler([this](Widget*) { ++clicks; });
        holder->addChild(b);
        return b;
    }
    std::vector<int> events;
    int clicks = 0;
};

struct HitCase {
    const char* label;
    Point down, up;
    // May be null for a plain button. Otherwise it runs once the button is in the scene and before
    // the first touch, and can change the button or the node above it.
    std::function<void(Button*, Node* holder)> setup;
    int clicks;
    std::vector<TouchEvent> events;
};

// The border belongs to the button: (150, 275) is its lower left corner and hits, while x = 149
// misses. A press that misses or is refused reports no events at all, not even a cancel. In the
// scaled case the holder grows 1.5 times from the origin, so the right edge moves from 250 to 375
// and the top from 325 to 487.5, and (370, 480) is now inside.
TEST_F(ButtonTest, HitTable) {
    using E = TouchEvent;
    const HitCase cases[] = {
        {"inside", {200, 300}, {200, 300}, nullptr, 1, {E::Began, E::Ended}},
        {"on the border", {150, 275}, {150, 275}, nullptr, 1, {E::Began, E::Ended}},
        {"just outside", {149, 300}, {149, 300}, nullptr, 0, {}},
        {"released outside", {200, 300}, {400, 300}, nullptr, 0, {E::Began, E::Cancelled}},
        {"disabled", {200, 300}, {200, 300}, [](Button* b, Node*) { b->setEnabled(false); }, 0, {}},
        {"hidden parent", {200, 300}, {200, 300}, [](Button*, Node* h) { h->setVisible(false); }, 0, {}},
        {"touch off", {200, 300}, {200, 300}, [](Button* b, Node*) { b->setTouchEnabled(false); }, 0, {}},
        {"scaled up parent",
         {370, 480},
         {370, 480},
         [](Button*, Node* h) { h->setScale(1.5f); },
         1,
         {E::Began, E::Ended}},
    };
    for (const HitCase& c : cases) {
        events.clear();
        clicks = 0;
        // Every case gets its own holder, removed at the end of the loop; a button left behind at
        // the same place could take the next case's touch.
        Node* holder = Node::create();
        scene()->addChild(holder);
        Button* b = makeButton(holder);
        if (c.setup) c.setup(b, holder);
        touch(TouchPhase::Began, c.down);
        // Sent even where both points are equal, so an inside press also goes through a move
        // before it ends.
        touch(TouchPhase::Moved, c.up);
        touch(TouchPhase::Ended, c.up);
        std::vector<int> want;
        for (E e : c.events) want.push_back(static_cast<int>(e));
        // Moves inside report Moved; only the ends matter for this table.
        events.erase(std::remove(events.begin(), events.end(), static_cast<int>(E::Moved)), events.end());
        EXPECT_EQ(events, want) << c.label;
        EXPECT_EQ(clicks, c.clicks) << c.label;
        holder->removeFromParent();
    }
}

// The zoom is added to a scale of 1 while the finger is on the button: 1.1 by default, 1 when the
// zoom is set to 0. It is applied to the shown face and has to be gone again once the finger
// slides off.
TEST_F(ButtonTest, FacesFollowStatesAndThePressZoom) {
    Button* b = makeButton(scene());
    EXPECT_EQ(b->contentSize(), Size(100, 50));
    EXPECT_EQ(b->shownFace(), b->normalFace());
    touch(TouchPhase::Began, {200, 300});
    EXPECT_EQ(b->shownFace(), b->pressedFace());
    EXPECT_FLOAT_EQ(b->shownFace()->scaleX(), 1.1f);
    // Sliding off un-presses, sliding back presses again.
    touch(TouchPhase::Moved, {400, 300});
    EXPECT_EQ(b->shownFace(), b->normalFace());
    EXPECT_FLOAT_EQ(b->normalFace()->scaleX(), 1.f);
    touch(TouchPhase::Moved, {210, 300});
    EXPECT_TRUE(b->isHighlighted());
    // The finger left and came back before lifting. A click depends on where the touch ends, not
    // on having stayed inside.
    touch(TouchPhase::Ended, {210, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isHighlighted());

    b->setPressZoom(0);
    touch(TouchPhase::Began, {200, 300});
    EXPECT_FLOAT_EQ(b->shownFace()->scaleX(), 1.f);
    // A cancelled touch never clicks, even over the button, so the count stays at 1.
    touch(TouchPhase::Cancelled, {200, 300});
    EXPECT_EQ(clicks, 1);

    b->setEnabled(false);
    EXPECT_EQ(b->shownFace(), b->disabledFace());
    // Only the shown face is visible.
    EXPECT_FALSE(b->normalFace()->isVisible());
    EXPECT_FALSE(b->pressedFace()->isVisible());
}

// An empty name means that no such face is wanted and passes silently; a name whose file is
// missing warns. In both cases the face is null, so callers must check before using it.
TEST_F(ButtonTest, EmptyOrMissingFacesAreLeftOut) {
    Button* b = Button::create("btn/normal.png", "", "btn/gone.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pressedFace(), nullptr);
    EXPECT_EQ(b->disabledFace(), nullptr);
    EXPECT_EQ(warnings("res_missing"), 1);  // only the named, missing one
    // With no picture for the disabled state the normal face stays and is tinted grey, so the
    // button still looks disabled.
    b->setEnabled(false);
    EXPECT_EQ(b->shownFace(), b->normalFace());
    EXPECT_EQ(b->normalFace()->color(), Rgb::Grey);
}

TEST_F(ButtonTest, FactoryCallsBackOnTouchEndOnly) {
    int calls = 0;
    std::function<void()> cb = [&] { ++calls; };
    Button* one = UtilButton::create("btn/normal.png", cb);
    Button* two = UtilButton::create("btn/normal.png", "btn/pressed.png", cb);
    Button* three = UtilButton::create("btn/normal.png", "btn/pressed.png", "btn/disabled.png", cb);
    // Had the factory kept a reference, the touch below would call an empty function, which
    // throws.
    cb = nullptr;  // the factory keeps its own copy
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(one->pressedFace(), nullptr);
    EXPECT_NE(two->pressedFace(), nullptr);
    EXPECT_EQ(two->disabledFace(), nullptr);
    EXPECT_NE(three->disabledFace(), nullptr);
    EXPECT_EQ(warnings("res_missing"), 0);
    three->setPosition(300, 500);
    scene()->addChild(three);
    // (300, 500) is the button's centre and 305 is well inside its half width of 50, so this is a
    // press with a small wobble. Nothing may be called until the finger lifts.
    touch(TouchPhase::Began, {300, 500});
    touch(TouchPhase::Moved, {305, 500});
    EXPECT_EQ(calls, 0);
    touch(TouchPhase::Ended, {305, 500});
    EXPECT_EQ(calls, 1);
    drag({300, 500}, {600, 900});  // released outside: no call
    EXPECT_EQ(calls, 1);
    // Files only: a sheet frame of that name is not used.
    EXPECT_EQ(UtilButton::create("frame_only.png", [] {})->normalFace(), nullptr);
}

// A clone is a deep copy: new objects with the same names, tags, texts and handlers. The row never
// enters the scene itself, so the click at the end can come from the copy alone.
TEST_F(ButtonTest, CloneKeepsNamesTagsHandlersAndChildren) {
    Panel* row = Panel::create();
    row->setName("row");
    row->setTag(7);
    row->setContentSize(Size(600, 100));
    Button* b = makeButton(row);
    b->setName("btn_buy");
    b->setTag(3);
    b->setTitleText("購入");
    Text* t = Text::create("コイン", "fonts/any.ttf", 20);
    t->setName("price");
    row->addChild(t);
    // A plain node, not a widget, with a sprite of its own. Cloning must carry such children along
    // too, and their children with them.
    Node* deco = Node::create();
    deco->setName("deco");
    deco->addChild(Sprite::create("btn/normal.png"));
    row->addChild(deco);

    Widget* copy = row->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "row");
    EXPECT_EQ(copy->tag(), 7);
    EXPECT_EQ(copy->contentSize(), Size(600, 100));
    EXPECT_EQ(copy->childCount(), 3u);
    auto* cb = dynamic_cast<Button*>(copy->childByName("btn_buy"));
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cb, b);
    EXPECT_EQ(cb->tag(), 3);
    EXPECT_EQ(cb->titleText(), "購入");
    // A button builds its faces and title as children. Copying those onto a new button that has
    // already made its own would double them.
    EXPECT_EQ(cb->childCount(), b->childCount());  // faces and title, not doubled
    auto* ct = dynamic_cast<Text*>(copy->childByName("price"));
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->string(), "コイン");
    ct->setString("12,345 コイン");  // a cloned text still grows with its string
    EXPECT_GT(ct->contentSize().width, t->contentSize().width);
    EXPECT_EQ(ct->label()->lineCount(), 1u);
    ASSERT_NE(copy->childByName("deco"), nullptr);
    EXPECT_EQ(copy->childByName("deco")->childCount(), 1u);

    scene()->addChild(copy);
    copy->setPosition(0, 600);
    // (50, 25) is the middle of the 100 x 50 button in its own coordinates. Converting it to world
    // space keeps the tap right wherever the panel and its anchor put the button.
    tap(copy->childByName("btn_buy")->toWorldSpace(Point(50, 25)));
    EXPECT_EQ(clicks, 1);  // the handler came along
}

TEST_F(ButtonTest, TreeDumpShowsPicturesTextsAndStates) {
    Button* b = makeButton(scene());
    b->setName("btn_ok");
    b->setTitleText("OK");
    b->setEnabled(false);
    Label* l = Label::create("生命\nLV", "", 20);
    l->setName("msg");
    scene()->addChild(l);
    // The disabled button must be dumped with the picture it shows now, not its normal one, and
    // that face sits at (50, 25), the button's middle. The label's line break is written as a
    // backslash and an n, which keeps a node's entry on one line.
    std::string dump = pf::testing::dumpTree(scene());
    EXPECT_NE(dump.find("Button name=\"btn_ok\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("enabled=0 face=\"btn/disabled.png\" title=\"OK\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Sprite pos=(50, 25) size=(100 x 50) visible=1 image=\"btn/disabled.png\""), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Label name=\"msg\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"生命\\nLV\""), std::string::npos) << dump;
}

struct LayoutCase {
    const char* label;
    ValueDict dict;
    // Where the child's anchor point lands in the parent, which is why the expected values below
    // add or subtract half the picture's size.
    Point pos;
    Size size;
};

// The parent is 400 x 300 and the picture 100 x 50. Right edge with margin 10 puts the centre at
// 400 - 10 - 50 = 340. In the margin list the first number is the left margin and the last the
// bottom one. Shares are fractions of the parent: 0.25 of 400 is 100. Stretching replaces the
// width by what the margins leave, 400 - 10 - 30 = 360, so the centre sits at 10 + 180 = 190.
TEST_F(ButtonTest, LayoutPassAnchorsToEdgesWithMarginsAndShares) {
    auto list = [](float a, float b) { return Value(ValueList{Value(a), Value(b)}); };
    const LayoutCase cases[] = {
        {"top right with margins",
         {{"hEdge", Value("right")}, {"vEdge", Value("top")}, {"right", Value(10)}, {"top", Value(20)}},
         {400 - 10 - 50, 300 - 20 - 25},
         {100, 50}},
        {"bottom left",
         {{"hEdge", Value("left")},
          {"vEdge", Value("bottom")},
          {"margin", Value(ValueList{Value(5), Value(0), Value(0), Value(7)})}},
         {5 + 50, 7 + 25},
         {100, 50}},
        {"centre", {{"hEdge", Value("center")}, {"vEdge", Value("center")}}, {200, 150}, {100, 50}},
        {"percent position and size",
         {{"percentPos", list(0.25f, 0.5f)}, {"percentSize", list(0.5f, 0.1f)}},
         {100, 150},
         {200, 30}},
        {"stretch width",
         {{"stretch", Value("width")}, {"left", Value(10)}, {"right", Value(30)}, {"hEdge", Value("left")}},
         {10 + 180, 0},
         {360, 50}},
    };
    for (const LayoutCase& c : cases) {
        Panel* parent = Panel::create();
        parent->setContentSize(Size(400, 300));
        ImageView* child = ImageView::create("btn/normal.png");
        // An axis without a rule keeps its position; the stretch case relies on this for its y of
        // 0.
        child->setPosition(0, 0);
        parent->addChild(child);
        // Stores the parameters that the layout pass on the parent then reads, so it has to come
        // first.
        applyLayoutDict(child, c.dict);
        ui::doLayout(parent);
        EXPECT_EQ(child->contentSize(), c.size) << c.label;
        EXPECT_TRUE(child->position().nearlyEquals(c.pos)) << c.label << " " << child->position().toString();
    }
    // Bad dictionaries warn and change nothing; plain nodes carry no parameters.
    ImageView* v = ImageView::create("btn/normal.png");
    // An unknown edge name and a single number where a pair is needed are both refused, and the
    // view must be left with no parameters at all.
    applyLayoutDict(v, {{"hEdge", Value("sideways")}});
    applyLayoutDict(v, {{"percentPos", Value(3)}});
    EXPECT_FALSE(v->layoutParams().any());
    EXPECT_EQ(warnings("layout_bad"), 2);
    applyLayoutDict(Node::create(), {{"hEdge", Value("left")}});
    EXPECT_EQ(warnings("layout_ignored"), 1);
}

}  // namespace

namespace {

class PictureWidgetTest : public uitest::UiTest {};

// At 40 percent a 300 wide bar shows 120; filled from the right it starts at 300 - 120 = 180.
// Percentages above 100 are clamped, and a picture that fails to load leaves the current one in
// place.
TEST_F(PictureWidgetTest, BarsNineSlicesAndImageViewsSizeFromTheirPictures) {
    writePng("bar.png", 300, 24);
    writePng("frame.png", 30, 30);

    LoadingBar* bar = LoadingBar::create("bar.png", ImageSource::File, 40);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), Size(300, 24));
    EXPECT_EQ(bar->shownRect(), Rect(0, 0, 120, 24));
    bar->setDirection(LoadingBar::Direction::Right);
    EXPECT_EQ(bar->shownRect(), Rect(180, 0, 120, 24));
    bar->setPercent(140);
    EXPECT_EQ(bar->percent(), 100);
    EXPECT_FALSE(bar->setImage("gone.png"));
    EXPECT_EQ(bar->imageName(), "bar.png");

    // The rectangle marks the stretchable middle of the 30 x 30 picture, leaving caps of 10 on
    // every side. At 200 x 60 the middle becomes 200 - 20 = 180 by 60 - 20 = 40. Pieces 0, 4 and 8
    // are the lower left corner, the middle and the upper right corner.
    NineSlice* nine = NineSlice::create("frame.png", Rect(10, 10, 10, 10));
    ASSERT_NE(nine, nullptr);
    nine->setContentSize(Size(200, 60));
    std::vector<Rect> p = nine->pieces();
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0], Rect(0, 0, 10, 10));     // corners keep their size
    EXPECT_EQ(p[4], Rect(10, 10, 180, 40));  // the middle stretches
    EXPECT_EQ(p[8], Rect(190, 50, 10, 10));
    // Two caps of 10 must share a length of 10, so both are cut to 5 and the middle vanishes
    // instead of getting a negative size.
    nine->setContentSize(Size(10, 10));  // smaller than both caps: corners shrink
    EXPECT_EQ(nine->pieces()[0], Rect(0, 0, 5, 5));
    EXPECT_EQ(NineSlice::create("gone.png"), nullptr);

    ImageView* view = ImageView::create("frame.png");
    EXPECT_EQ(view->contentSize(), Size(30, 30));
    // The picture follows the view by scaling: 60 / 30 = 2 across and 15 / 30 = 0.5 up.
    view->setContentSize(Size(60, 15));
    EXPECT_FLOAT_EQ(view->sprite()->scaleX(), 2.f);
    EXPECT_FLOAT_EQ(view->sprite()->scaleY(), 0.5f);
    EXPECT_EQ(ImageView::create("")->contentSize(), Size());
    // One for the bar and one for the nine-slice, both naming the same file, so a repeated name
    // warns again. The empty name above adds none.
    EXPECT_EQ(warnings("res_missing"), 2);
}

}  // namespace
