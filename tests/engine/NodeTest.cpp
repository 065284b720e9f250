// Node tree: order, geometry, look, lifecycle and ownership.
#include <cmath>

#include "EngineFixture.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

// Sorts first, so the result does not depend on whether the children have been put in order yet.
// This changes the parent's stored order.
std::vector<std::string> names(Node* parent) {
    parent->sortChildren();
    std::vector<std::string> out;
    for (Node* c : parent->children()) out.push_back(c->name());
    return out;
}

// The node belongs to the release pool until a parent retains it, so add it before the next drain.
Node* named(const std::string& n) {
    Node* node = Node::create();
    node->setName(n);
    return node;
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderTakesANewArrival) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), -1);
    // d has z -1 and b has 0; a and c share 1, so a comes first because it was added first.
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "b", "a", "c"}));
    // Same z again: moves behind its equals.
    root->childByName("a")->setZ(1);
    // a already had z 1, but setting it gives a new arrival, which puts a behind c.
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(root->childByName("zz"), nullptr);
    root->childByName("b")->setTag(7);
    EXPECT_EQ(root->childByTag(7)->name(), "b");
    root->removeChildWithTag(7);
    root->removeChildByName("d");
    EXPECT_EQ(names(root), (std::vector<std::string>{"c", "a"}));
}

TEST_F(NodeTest, ChildByNameLooksAtDirectChildrenOnly) {
    Node* root = Node::create();
    Node* mid = named("mid");
    root->addChild(mid);
    mid->addChild(named("deep"));
    EXPECT_EQ(root->childByName("deep"), nullptr);
    EXPECT_NE(mid->childByName("deep"), nullptr);
}

TEST_F(NodeTest, AddingAChildThatHasAParentOrNullIsRefusedWithAWarning) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(c);
    // c keeps its first parent: the second add is refused and does not move the child.
    b->addChild(c);
    a->addChild(nullptr);
    // c is already a child of a, so this would close a loop. a itself has no parent, so the
    // has-parent check cannot catch this call.
    c->addChild(a);  // a cycle
    EXPECT_EQ(c->parent(), a);
    EXPECT_EQ(b->childCount(), 0u);
    // One warning per refused call, each under its own code; the cycle is not also counted as a
    // child that has a parent.
    EXPECT_EQ(warnings("node_has_parent"), 1);
    EXPECT_EQ(warnings("node_null_child"), 1);
    EXPECT_EQ(warnings("node_cycle"), 1);
}

struct GeometryCase {
    const char* label;
    Point anchor;
    bool ignoreAnchor;
    float sx, sy, rotation;
    Rect box;           // in the parent's space
    Point localOrigin;  // world point of node-space (0, 0)
};

class NodeGeometry : public NodeTest, public ::testing::WithParamInterface<GeometryCase> {};

// Size (100, 50) and position (200, 300) are the same in every case; the table varies anchor,
// scale, rotation and the ignore flag.
TEST_P(NodeGeometry, BoxAndConversionsFollowTheTransform) {
    const GeometryCase& g = GetParam();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    Node* n = Node::create();
    parent->addChild(n);
    n->setContentSize(Size(100, 50));
    n->setPosition(200, 300);
    n->setAnchor(g.anchor);
    n->setAnchorIgnored(g.ignoreAnchor);
    n->setScale(g.sx, g.sy);
    n->setRotation(g.rotation);

    // For "centred x2" the scaled box is 200 x 100 and the anchor lies (100, 50) inside it, so its
    // lower-left corner is (200 - 100, 300 - 50) = (100, 250).
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), g.box.minX(), 1e-3) << g.label;
    EXPECT_NEAR(box.minY(), g.box.minY(), 1e-3) << g.label;
    EXPECT_NEAR(box.size.width, g.box.size.width, 1e-3) << g.label;
    EXPECT_NEAR(box.size.height, g.box.size.height, 1e-3) << g.label;

    // The table's origin is relative to the parent, which is neither scaled nor rotated and sits
    // at (10, 20). Adding that offset gives the world point: "centred" expects (160, 295).
    Point origin = n->toWorldSpace(Point());
    EXPECT_NEAR(origin.x, g.localOrigin.x + 10, 1e-3) << g.label;
    EXPECT_NEAR(origin.y, g.localOrigin.y + 20, 1e-3) << g.label;
    // Round trip through both conversions.
    Point p(37, 11);
    // The round trip would also pass if both conversions shared an error, so it adds to the origin
    // check above and does not replace it.
    Point back = n->toNodeSpace(n->toWorldSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-3) << g.label;
    EXPECT_NEAR(back.y, p.y, 1e-3) << g.label;
}

// "rot90 centred": the node's origin is (-50, -25) from the anchor, which turns to (-25, 50),
// hence (175, 350). "ignored bottom x1.2": the unscaled box spans x 200 to 300, so the pivot is
// (250, 300); the scaled half width of 60 puts the left edge at 190 while the bottom stays at 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometry,
    ::testing::Values(GeometryCase{"plain", {0, 0}, false, 1, 1, 0, {200, 300, 100, 50}, {200, 300}},
                      GeometryCase{"centred", {0.5f, 0.5f}, false, 1, 1, 0, {150, 275, 100, 50}, {150, 275}},
                      GeometryCase{"centred x2", {0.5f, 0.5f}, false, 2, 2, 0, {100, 250, 200, 100}, {100, 250}},
                      GeometryCase{"per-axis", {0, 0}, false, 2, 0.5f, 0, {200, 300, 200, 25}, {200, 300}},
                      // Clockwise 90°: (x, y) → (y, −x) about the anchor.
                      GeometryCase{"rot90 corner", {0, 0}, false, 1, 1, 90, {200, 200, 50, 100}, {200, 300}},
                      GeometryCase{"rot90 centred", {0.5f, 0.5f}, false, 1, 1, 90, {175, 250, 50, 100}, {175, 350}},
                      // Ignored anchor: the position is the unscaled box's lower-left corner.
                      GeometryCase{"ignored", {0.5f, 0.5f}, true, 1, 1, 0, {200, 300, 100, 50}, {200, 300}},
                      // Ignored, anchor (0.5, 0), scale 1.2: grows about the bottom middle.
                      GeometryCase{
                          "ignored bottom x1.2", {0.5f, 0}, true, 1.2f, 1.2f, 0, {190, 300, 120, 60}, {190, 300}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
        // Test names may hold only letters, digits and underscores, so "per-axis" becomes
        // "per_axis". Two labels that differ only in punctuation would clash.
        std::string s = info.param.label;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    // The switch belongs to the parent: while it is off, the parent's 128 does not reach the
    // child.
    EXPECT_EQ(child->displayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->displayedOpacity(), 128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64. The child's own value stays 128; only the displayed one is
    // combined.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->opacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Rgb(255, 0, 128));
    child->setColor(Rgb(255, 255, 0));
    // Channels multiply one by one: red 255 with 255 stays 255, green 0 with 255 and blue 128 with
    // 0 both give 0.
    EXPECT_EQ(child->displayedColor(), Rgb(255, 0, 0));
    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off takes the parent's share out again and leaves the child's own 128.
    EXPECT_EQ(child->displayedOpacity(), 128);
}

TEST_F(NodeTest, ChildrenAddedToARunningParentEnterAtOnceAndLeaveWithIt) {
    Scene* scene = runScene();
    Node* a = Node::create();
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    // The scene has finished entering, so a late child must be given that state too, not just the
    // running one.
    EXPECT_TRUE(a->isTransitionFinished());
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isRunning());
    // Keeps a valid for the checks after its removal, whatever the pool does; b stays alive as a
    // child of a. The release at the end pairs with this.
    a->retain();
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    a->release();
}

TEST_F(NodeTest, PoolOwnsCreatedNodesAndParentsRetainChildren) {
    int64_t base = Node::liveCount();
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    // Drops the references from create(). The parent lives on through the explicit retain and the
    // child through its parent alone, hence its count of 1.
    ReleasePool::drain();
    EXPECT_EQ(Node::liveCount(), base + 2);
    EXPECT_EQ(child->refCount(), 1);
    // A list that keeps a node holds it past its removal.
    RefList<Node> kept;
    kept.pushBack(child);
    child->removeFromParent();
    // The parent has let go, but the list still holds the child. Clearing the list destroys it at
    // once, and releasing the parent then brings the count back to base.
    EXPECT_EQ(Node::liveCount(), base + 2);
    kept.clear();
    EXPECT_EQ(Node::liveCount(), base + 1);
    parent->release();
    EXPECT_EQ(Node::liveCount(), base);
}

TEST_F(NodeTest, LiveNodesReturnToBaselineAfterASceneReplace) {
    runScene();
    ReleasePool::drain();
    // The baseline is one running empty scene with the pool drained. The test ends in the same
    // state, so the two counts can be compared directly.
    int64_t base = Node::liveCount();
    Scene* next = Scene::create();
    for (int i = 0; i < 20; ++i) {
        Node* n = Node::create();
        // The endless action and the repeating timer do not finish by themselves. If either kept
        // its node alive after the scene is replaced, the count would stay above the baseline.
        n->runAction(RepeatForever::create(MoveBy::create(1, Point(1, 0))));
        n->schedule([](float) {}, 0.1f, "tick");
        next->addChild(n);
    }
    stage().replaceScene(next);
    step(3);
    stage().replaceScene(Scene::create());
    step(2);
    EXPECT_EQ(Node::liveCount(), base);
}

TEST_F(NodeTest, FailedInitGivesNullAndDestroysTheObject) {
    struct Refuses : Node {
        bool init() override { return false; }
    };
    int64_t base = Node::liveCount();
    // The failed object must be gone by the time createObject returns: the count is checked with
    // no drain in between.
    EXPECT_EQ(createObject<Refuses>(), nullptr);
    EXPECT_EQ(Node::liveCount(), base);
}

TEST_F(NodeTest, DescribeNamesClassFieldsAndSubclassesExtendIt) {
    struct PanelNode : Node {
        std::string describe() const override { return Node::describe() + " text=\"hi\""; }
    };
    Node* n = createObject<PanelNode>();
    n->setName("panel");
    n->setTag(3);
    n->setPosition(1.5f, 2);
    n->setContentSize(Size(10, 20));
    n->setVisible(false);
    // "PanelNode" comes from the object's own type, since the struct does not state its name
    // anywhere. The override appends its text to the base description.
    EXPECT_EQ(n->describe(), "PanelNode name=\"panel\" tag=3 pos=(1.5, 2) size=(10 x 20) visible=0 text=\"hi\"");
}

}  // namespace

namespace {

TEST_F(NodeTest, LayersFillTheScreenFromTheirLowerLeftCorner) {
    struct DimLayer : ColorLayer {
        // The layer is built through the plain init(), which passes a colour on. Its alpha of 180
        // becomes the node's opacity and the rest its colour.
        bool init() override { return ColorLayer::init(Rgba(0, 0, 0, 180)); }
    };
    DimLayer* dim = createObject<DimLayer>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->opacity(), 180);
    EXPECT_EQ(dim->color(), Rgb::Black);
    EXPECT_EQ(dim->contentSize(), Size(640, 1136));
    EXPECT_TRUE(dim->isAnchorIgnored());
    EXPECT_EQ(dim->boundingBox(), Rect(0, 0, 640, 1136));
    dim->setScale(0.5f);  // still pivots on the middle
    // The middle of the screen, (320, 568), stays put. Half of the scaled size, (160, 284), is
    // taken off it, which leaves the corner at (160, 284).
    EXPECT_EQ(dim->boundingBox(), Rect(160, 284, 320, 568));
    ColorLayer* sized = ColorLayer::create(Rgba(1, 2, 3, 4), 10, 20);
    EXPECT_EQ(sized->contentSize(), Size(10, 20));
    EXPECT_EQ(Scene::create()->contentSize(), Size(640, 1136));
}

}  // namespace
