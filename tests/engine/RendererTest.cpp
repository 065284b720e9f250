// The draw list: order, opacity, masks; the tree dump.
#include "EngineFixture.h"
#include "scene/DrawingNode.h"
#include "testing/TreeDump.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

class RendererTest : public EngineTest {};

// The rectangle is in the parent's space, with its origin as the lower-left corner because layers
// ignore their anchor. The parent keeps the layer alive; the returned pointer is borrowed.
ColorLayer* box(Node* parent, const std::string& name, Rect r, int z = 0) {
    ColorLayer* c = ColorLayer::create(Rgba(10, 20, 30, 255), r.size.width, r.size.height);
    c->setName(name);
    c->setPosition(r.origin);
    parent->addChild(c, z);
    return c;
}

// Reads the renderer's current command list, so a step must have run since the tree was last
// changed. The fade's colour quad is left out so that only scene content is listed.
std::vector<std::string> drawn() {
    std::vector<std::string> out;
    for (const DrawCommand& c : Stage::instance().renderer().commands())
        if (c.kind == DrawKind::Quad && c.node && c.detail != "fade") out.push_back(c.node->name());
    return out;
}

TEST_F(RendererTest, DrawsBelowZeroThenTheNodeThenTheRestAndSkipsHidden) {
    Scene* s = runScene();
    ColorLayer* mid = box(s, "mid", Rect(0, 0, 10, 10));
    box(mid, "under", Rect(0, 0, 5, 5), -1);
    box(mid, "over", Rect(0, 0, 5, 5), 1);
    box(s, "top", Rect(0, 0, 5, 5), 2);
    ColorLayer* hidden = box(s, "hidden", Rect(0, 0, 5, 5), 3);
    box(hidden, "hiddenChild", Rect(0, 0, 5, 5));
    hidden->setVisible(false);
    step();
    // The whole subtree of mid is done before its sibling top, so over comes ahead of top.
    // hiddenChild is visible itself but goes with its hidden parent.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"under", "mid", "over", "top"}));
    stage().setDrawingEnabled(false);
    step();
    // The step without drawing only has to get through. Drawing goes back on because the stage is
    // one shared instance.
    stage().setDrawingEnabled(true);
}

TEST_F(RendererTest, CommandsCarryWorldPlacementAndDisplayedOpacity) {
    Scene* s = runScene();
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    s->addChild(holder);
    ColorLayer* c = box(holder, "c", Rect(10, 10, 20, 30));
    c->setOpacity(128);
    step();
    // The last command is c's, as nothing else in this tree draws after it.
    const DrawCommand& cmd = stage().renderer().commands().back();
    EXPECT_EQ(cmd.node, c);
    // Holder (100, 50) plus the box's own (10, 10) gives (110, 60). The two opacities of 128
    // multiply to 64.
    EXPECT_EQ(cmd.worldRect(), Rect(110, 60, 20, 30));
    EXPECT_EQ(cmd.color.a, 64);
    EXPECT_TRUE(pf::testing::visibleAt(c, Point(111, 61)));
    EXPECT_FALSE(pf::testing::visibleAt(c, Point(100, 50)));
}

// A clipping node like the game's: stencils visited between the state's steps.
struct Clipper : Node {
    StencilState state;
    std::vector<Node*> stencils;  // children elsewhere keep them alive in these tests
    // The mask steps are added to the renderer as custom commands, so they take their place in the
    // list between the stencil draws and the content draws. The order must hold: beforeVisit,
    // stencils, afterStencils, content, afterVisit.
    void visit(Renderer& r, const Transform& parent, uint32_t flags) override {
        // Returning before pushGroup keeps push and pop paired. A clipper without children skips
        // its stencils too.
        if (!isVisible() || children().empty()) return;
        // Stencils are visited with this transform although their parent is another node, so their
        // positions count in the clipper's space.
        Transform world = parent * localTransform();
        r.pushGroup(this);
        r.addCustom(this, [this] { state.beforeVisit(); });
        for (Node* st : stencils)
            if (st) st->visit(r, world, flags);
        r.addCustom(this, [this] { state.afterStencils(); });
        for (Node* c : children()) c->visit(r, world, flags);
        r.addCustom(this, [this] { state.afterVisit(); });
        r.popGroup();
    }
};

struct MaskCase {
    const char* label;
    bool inverted;
    std::vector<Rect> holes;
    // Each probe is a point and whether the content should be visible there.
    std::vector<std::pair<Point, bool>> probes;
};

class RendererMasks : public RendererTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RendererMasks, ContentShowsOnlyWhereTheMaskLetsItThrough) {
    const MaskCase& m = GetParam();
    Scene* s = runScene();
    Node* keep = Node::create();  // owns the stencil nodes
    s->addChild(keep);
    // Hiding the owner keeps the stencils out of the normal drawing pass. The clipper calls visit
    // on them directly, so the owner's flag does not stop them from shaping the mask.
    keep->setVisible(false);
    Clipper* clip = createObject<Clipper>();
    s->addChild(clip);
    clip->state.setInverted(m.inverted);
    for (size_t i = 0; i < m.holes.size(); ++i) clip->stencils.push_back(box(keep, "hole", m.holes[i]));
    clip->stencils.push_back(nullptr);  // skipped
    // Covers the whole screen, so the mask alone decides what each probe sees.
    ColorLayer* dark = box(clip, "dark", Rect(0, 0, 640, 1136));
    step();
    for (const auto& [pt, shown] : m.probes)
        EXPECT_EQ(pf::testing::visibleAt(dark, pt), shown) << m.label << " " << pt.toString();
    // The nesting count is static, so a clip left open here would carry over into later clips.
    EXPECT_EQ(StencilState::nesting(), 0);
}

// Plain shows content inside the holes, inverted shows it outside them. With no holes at all,
// plain therefore hides everything and inverted hides nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererMasks,
    ::testing::Values(
        MaskCase{"plain", false, {Rect(0, 0, 100, 100)}, {{Point(50, 50), true}, {Point(150, 50), false}}},
        MaskCase{"inverted two holes",
                 true,
                 {Rect(0, 0, 100, 100), Rect(200, 200, 50, 50)},
                 {{Point(50, 50), false}, {Point(220, 220), false}, {Point(150, 150), true}}},
        MaskCase{"empty plain", false, {}, {{Point(50, 50), false}}},
        MaskCase{"empty inverted", true, {}, {{Point(50, 50), true}}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) {
        // Only spaces are replaced, so labels in this table must otherwise keep to letters, digits
        // and underscores.
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(RendererTest, NestedClipsIntersect) {
    Scene* s = runScene();
    Node* keep = Node::create();
    keep->setVisible(false);
    s->addChild(keep);
    Clipper* outer = createObject<Clipper>();
    s->addChild(outer);
    outer->stencils.push_back(box(keep, "o", Rect(0, 0, 100, 100)));
    Clipper* inner = createObject<Clipper>();
    outer->addChild(inner);
    inner->stencils.push_back(box(keep, "i", Rect(50, 50, 100, 100)));
    ColorLayer* content = box(inner, "content", Rect(0, 0, 640, 1136));
    step();
    // The holes span 0 to 100 and 50 to 150 on both axes, so they share 50 to 100. (75, 75) lies
    // in both, (25, 25) only in the outer one and (125, 125) only in the inner one.
    EXPECT_TRUE(pf::testing::visibleAt(content, Point(75, 75)));
    EXPECT_FALSE(pf::testing::visibleAt(content, Point(25, 25)));
    EXPECT_FALSE(pf::testing::visibleAt(content, Point(125, 125)));
}

TEST_F(RendererTest, DrawingNodeRecordsShapesIntoTheDrawList) {
    Scene* s = runScene();
    DrawingNode* d = DrawingNode::create();
    d->setPosition(100, 0);
    s->addChild(d);
    d->drawSegment(Point(0, 0), Point(10, 0), 2, RgbaF(1, 0, 0, 1));
    d->drawDot(Point(5, 5), 3, RgbaF(0, 1, 0, 0.5f));
    d->drawPolygon({}, RgbaF(), 1, RgbaF());  // nothing to draw
    step();
    // Holds pointers into the renderer's list, so they are used up before the next step draws
    // again.
    std::vector<const DrawCommand*> shapes;
    for (const DrawCommand& c : stage().renderer().commands())
        if (c.kind == DrawKind::Shape) shapes.push_back(&c);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->detail, "segment");
    // The segment runs from x 0 to 10 and is widened by its radius of 2 on every side: x -2 to 12,
    // y -2 to 2. The node's offset of 100 makes that (98, -2) with size 14 x 4.
    EXPECT_EQ(shapes[0]->worldRect(), Rect(98, -2, 14, 4));
    EXPECT_EQ(shapes[0]->color, Rgba(255, 0, 0, 255));
    EXPECT_EQ(shapes[1]->detail, "dot");
    // An alpha of 0.5 is 127.5 on the byte scale and is rounded up.
    EXPECT_EQ(shapes[1]->color.a, 128);
    d->clear();
    step();
    EXPECT_TRUE(d->shapes().empty());
}

TEST_F(RendererTest, TreeDumpListsTheRunningSceneInDrawingOrder) {
    Scene* s = runScene();
    s->setName("root");
    Node* a = Node::create();
    a->setName("a");
    a->setPosition(1, 2);
    s->addChild(a, 1);
    Node* b = Node::create();
    b->setName("b");
    b->setTag(4);
    s->addChild(b, 0);
    // b is added last but has the lower z, so it is listed first. No step runs before the dump, so
    // the order cannot come from a drawing pass. The tag appears only for the node that has one.
    EXPECT_EQ(pf::testing::dumpTree(s),
              "Scene name=\"root\" pos=(0, 0) size=(640 x 1136) visible=1\n"
              "  Node name=\"b\" tag=4 pos=(0, 0) size=(0 x 0) visible=1\n"
              "  Node name=\"a\" pos=(1, 2) size=(0 x 0) visible=1\n");
}

}  // namespace

namespace {

TEST_F(RendererTest, AFadeDrawsTheOldSceneThenTheNewUnderItsColour) {
    Scene* a = runScene();
    box(a, "old", Rect(0, 0, 10, 10));
    Scene* b = Scene::create();
    box(b, "new", Rect(0, 0, 10, 10));
    stage().replaceScene(FadeTransition::create(1, b, Rgb(255, 255, 255)));
    // This step starts the transition; the 60 steps after it make up its one second.
    step();
    auto fadeAlpha = [] {
        for (const DrawCommand& c : Stage::instance().renderer().commands())
            if (c.detail == "fade") return static_cast<int>(c.color.a);
        // -1 means that no fade quad is in the list, which tells a finished fade from one with
        // alpha 0.
        return -1;
    };
    step(15);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"old"}));
    // The colour covers fully at the halfway point, step 30. At step 15 it is half way up and at
    // step 45 half way down, so both read about 128, over the old scene first and then over the
    // new one.
    EXPECT_NEAR(fadeAlpha(), 128, 1);
    step(30);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"new"}));
    EXPECT_NEAR(fadeAlpha(), 128, 1);
    step(15);
    EXPECT_EQ(fadeAlpha(), -1);  // done: the new scene alone
}

}  // namespace
