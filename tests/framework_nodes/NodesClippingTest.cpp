// The loading character and currency nodes from their files, and the multi-stencil clipping
// node on the draw list.
#include "Core/GameApplication.h"
#include "Framework/CoinNode.h"
#include "Framework/LoadingCharaNode.h"
#include "Framework/PluralClippingNode.h"
#include "actions/IntervalActions.h"
#include "framework_nodes/FrameworkNodesFixture.h"
#include "renderer/Renderer.h"
#include "scene/ColorLayer.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"

using namespace framework_nodes;

namespace {

// Steps file-loaded animations frame by frame, and renders clipping nodes into a command list that
// is examined without reading any pixels. The loading and currency tests follow a node's timeline
// through leaving and entering the stage, with and without cleanup. The clipping tests visit a
// tree with the fixture's own renderer, then ask whether the clip of a layer's quad lets a given
// point through. Since render() visits the root directly, a clipping node can be tested without
// being on the stage; tests that depend on running nodes show it first.
class LoadingCharaTest : public FrameworkTest {};

TEST_F(LoadingCharaTest, EveryChangeEventStepsThePictureUntilComplete) {
    LoadingCharaNode* node = LoadingCharaNode::createFromCsb();
    ASSERT_NE(node, nullptr);
    show(node, 1);
    auto* chara = dynamic_cast<pf::Sprite*>(node->childByName("chara"));
    ASSERT_NE(chara, nullptr);
    EXPECT_FALSE(node->childByName("text_comp")->isVisible());
    EXPECT_EQ(chara->shownFrame(), "loading_chara_0.png");

    // One frame per "Change" event, in the order the file's events come.
    std::vector<std::string> shown;
    // The limit of 80 frames ends the loop if the events stop coming, and the comparison below
    // then fails on a short list.
    for (int i = 0; i < 80 && shown.size() < 6; ++i) {
        const int before = node->getCharaIndex();
        steps(1);
        // The index tells of a change after the first one; the second test also catches the first
        // picture if the index did not move in that step.
        if (node->getCharaIndex() != before || (shown.empty() && chara->shownFrame() != "loading_chara_0.png"))
            shown.push_back(chara->shownFrame());
    }
    // There are five pictures, so the fifth event wraps to picture 0 and the sixth shows picture 1
    // again.
    EXPECT_EQ(shown, (std::vector<std::string>{"loading_chara_1.png", "loading_chara_2.png", "loading_chara_3.png",
                                               "loading_chara_4.png", "loading_chara_0.png", "loading_chara_1.png"}));

    node->complete();
    const std::string frozen = chara->shownFrame();
    // Six changes fitted into at most 80 frames above, so 90 frames would surely show a picture
    // that still moved.
    steps(90);
    EXPECT_EQ(chara->shownFrame(), frozen);
    EXPECT_FALSE(node->getTimeline()->isPlaying());
    // Completion rewinds the timeline to its start as well as stopping it.
    EXPECT_EQ(node->getTimeline()->currentFrame(), 0);
    EXPECT_FALSE(node->childByName("text")->isVisible());
    EXPECT_TRUE(node->childByName("text_comp")->isVisible());
}

TEST_F(LoadingCharaTest, AReenteredCharacterRunsOneTimeline) {
    LoadingCharaNode* node = LoadingCharaNode::createFromCsb();
    ASSERT_NE(node, nullptr);
    pf::Scene* scene = show(node);
    node->retain();
    node->removeFromParent(true);
    scene->addChild(node);
    node->release();
    steps(1);
    // Cleanup removed the old action, so entering must start the timeline again, and exactly once.
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_TRUE(node->getTimeline()->isPlaying());
}

TEST_F(LoadingCharaTest, CurrencyNodeFromItsFileNeedsItsReader) {
    // The base SetUp cleared the readers, so the file cannot be turned into a CoinNode until
    // setupReaderObject() has run.
    EXPECT_EQ(CoinNode::createFromCsb(), nullptr);
    GameApplication app;
    app.setupReaderObject();
    CoinNode* coin = CoinNode::createFromCsb();
    ASSERT_NE(coin, nullptr);
    pf::Scene* scene = show(coin);
    pf::Timeline* loop = coin->getTimeline();
    ASSERT_NE(loop, nullptr);
    steps(5);
    const int frame = loop->currentFrame();
    // Leaving and coming back keeps the running loop.
    coin->retain();
    coin->removeFromParent(false);
    scene->addChild(coin);
    coin->release();
    steps(1);
    EXPECT_EQ(coin->getTimeline(), loop);
    // One step after coming back the loop is one frame further on; a restart would have lost the
    // frames already played.
    EXPECT_EQ(loop->currentFrame(), frame + 1);
    // After a cleanup it loops again rather than standing still.
    coin->retain();
    coin->removeFromParent(true);
    scene->addChild(coin);
    coin->release();
    steps(1);
    EXPECT_EQ(coin->runningActionCount(), 1u);
    EXPECT_TRUE(coin->getTimeline()->isPlaying());
}

class ClippingTest : public FrameworkTest {
protected:
    // A 100 × 100 picture whose lower-left corner sits at the given point.
    static pf::Sprite* stencilAt(float x, float y) {
        pf::Sprite* s = pf::Sprite::create("images/header/header_coin_max.png");
        // The size is forced, so the stencil box does not depend on the size of the picture file.
        s->setContentSize(pf::Size(100, 100));
        // A zero anchor puts the position at the lower-left corner, so a stencil at (100, 100)
        // covers 100 to 200 on both axes.
        s->setAnchor(pf::Point());
        s->setPosition(x, y);
        return s;
    }
    static pf::ColorLayer* darkLayer() {
        pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba(0, 0, 0, 150));
        // Covers the whole screen, so whether a test point passes is decided by the clip alone.
        layer->setContentSize(pf::Size(640, 1136));
        return layer;
    }
    void render(pf::Node* root) {
        renderer.beginFrame();
        // The root gets an identity transform, so its children's positions are screen positions in
        // these tests.
        root->visit(renderer, pf::Transform(), 0);
        renderer.render();
    }
    // Whether the node's drawing is let through at the point.
    bool passes(const pf::Node* node, const pf::Point& at) const {
        // The first plain quad of the node decides. False therefore means either that the clip
        // rejects the point or that the node drew nothing there.
        for (const pf::DrawCommand& c : renderer.commands())
            if (c.node == node && !c.stencil && c.kind == pf::DrawKind::Quad)
                return c.worldRect().contains(at) && renderer.passesClip(c.clip, at);
        return false;
    }
    int drawnStencils() const {
        int n = 0;
        for (const pf::DrawCommand& c : renderer.commands())
            if (c.stencil) ++n;
        return n;
    }
    pf::Renderer renderer;
};

// Inverted, the layer is kept outside the stencils and cut inside them. The boxes are 100 to 200
// on both axes, and 400 to 500 by 700 to 800, so (150, 150) and (450, 750) are cut while (210,
// 150), 10 points beyond the first box, stays dark.
TEST_F(ClippingTest, InvertedOverlayIsCutOnlyOverItsStencils) {
    PluralClippingNode* clip = PluralClippingNode::create();
    pf::ColorLayer* layer = darkLayer();
    clip->addChild(layer);
    clip->setStencils({stencilAt(100, 100), nullptr, stencilAt(400, 700)});
    clip->setInverted(true);
    // Set after the stencils, so the threshold has to reach nodes that are already in the list.
    clip->setAlphaThreshold(0.01f);
    show(clip);
    render(clip);

    ASSERT_EQ(clip->getStencils().size(), 2u);  // the null entry is dropped
    EXPECT_EQ(drawnStencils(), 2);
    struct Case {
        pf::Point at;
        bool dark;
    };
    const Case cases[] = {
        {{150, 150}, false}, {{450, 750}, false}, {{320, 568}, true}, {{50, 50}, true}, {{210, 150}, true}};
    for (const Case& c : cases) EXPECT_EQ(passes(layer, c.at), c.dark) << c.at.x << "," << c.at.y;

    // The threshold reaches the stencils through the alpha-test program.
    pf::Program* program = pf::Renderer::alphaTestProgram();
    EXPECT_EQ(clip->getStencils()[0]->program(), program);
    EXPECT_FLOAT_EQ(program->uniform(PluralClippingNode::kAlphaUniform), 0.01f);
    EXPECT_TRUE(clip->getStencils()[1]->isRunning());  // stencils follow the node on screen
}

// The picture covers 100 to 180 on both axes and its opaque part 110 to 170. With a threshold of
// 0.01 the points at 103 and 175 fall on the clear border and stay dark. With 1.0 there is no
// alpha test, so the same border point is cut.
TEST_F(ClippingTest, BelowThresholdOnlyOpaquePixelsCut) {
    // An 80 × 80 picture whose 10-pixel border is fully transparent.
    pf::Files::instance().addSearchPath(std::string(ARDELANE_TEST_DIR) + "/framework_nodes/data");
    struct Case {
        float threshold;
        pf::Point at;
        bool dark;
    };
    const Case cases[] = {
        {0.01f, {140, 140}, false}, {0.01f, {103, 103}, true}, {0.01f, {175, 140}, true},
        {1.0f, {140, 140}, false},  {1.0f, {103, 103}, false},  // the whole box counts
    };
    for (const Case& c : cases) {
        PluralClippingNode* clip = PluralClippingNode::create();
        pf::ColorLayer* layer = darkLayer();
        clip->addChild(layer);
        pf::Sprite* picture = pf::Sprite::create("holed.png");
        ASSERT_NE(picture, nullptr);
        picture->setAnchor(pf::Point());
        picture->setPosition(100, 100);
        clip->setStencils({picture});
        clip->setInverted(true);
        clip->setAlphaThreshold(c.threshold);
        render(clip);
        EXPECT_EQ(passes(layer, c.at), c.dark) << c.threshold << " at " << c.at.x << "," << c.at.y;
    }
}

// The whole frame behaves like the separate file. The corner frame fills only x 100 to 140 and y
// 140 to 180 of its 80 by 80 source, and is opaque for x above 110 and y below 170. So (125, 165)
// is cut, (103, 177) lies on the clear border, and (160, 120) lies in the trimmed part, which has
// no pixels and must not cut.
TEST_F(ClippingTest, BelowThresholdASheetFrameCutsOnlyWhereItsPixelsAreOpaque) {
    // The same holed picture as a sheet: the whole of it, and its top-left quarter trimmed
    // into the top-left of an 80 × 80 source.
    pf::Files::instance().addSearchPath(std::string(ARDELANE_TEST_DIR) + "/framework_nodes/data");
    ASSERT_TRUE(pf::SpriteFrames::instance().addSheet("holed_sheet.plist"));
    struct Case {
        const char* frame;
        pf::Point at;
        bool dark;
    };
    const Case cases[] = {
        {"holed_frame.png", {140, 140}, false}, {"holed_frame.png", {103, 103}, true},
        {"holed_frame.png", {175, 140}, true},  {"holed_corner.png", {125, 165}, false},
        {"holed_corner.png", {103, 177}, true}, {"holed_corner.png", {160, 120}, true},
    };
    for (const Case& c : cases) {
        PluralClippingNode* clip = PluralClippingNode::create();
        pf::ColorLayer* layer = darkLayer();
        clip->addChild(layer);
        pf::Sprite* picture = pf::Sprite::createFromFrame(c.frame);
        ASSERT_NE(picture, nullptr);
        picture->setAnchor(pf::Point());
        picture->setPosition(100, 100);
        clip->setStencils({picture});
        clip->setInverted(true);
        clip->setAlphaThreshold(0.01f);
        render(clip);
        EXPECT_EQ(passes(layer, c.at), c.dark) << c.frame << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(ClippingTest, NestedClippingShowsChildrenOnlyWhereBothAllow) {
    PluralClippingNode* outer = PluralClippingNode::create();
    PluralClippingNode* inner = PluralClippingNode::create();
    pf::ColorLayer* layer = darkLayer();
    inner->addChild(layer);
    outer->addChild(inner);
    // The outer box is 0 to 100 and the inner one 50 to 150 on both axes, so the layer shows only
    // from 50 to 100.
    outer->setStencils({stencilAt(0, 0)});
    inner->setStencils({stencilAt(50, 50)});
    show(outer);
    render(outer);
    EXPECT_TRUE(passes(layer, pf::Point(75, 75)));
    EXPECT_FALSE(passes(layer, pf::Point(25, 25)));    // outer only
    EXPECT_FALSE(passes(layer, pf::Point(125, 125)));  // inner only
    // Each level entered while drawing must be left again, or later clipping would start at the
    // wrong depth.
    EXPECT_EQ(pf::StencilState::nesting(), 0);
}

TEST_F(ClippingTest, EmptyNodesAndEmptyStencilListsAndASecondList) {
    // Without children nothing is drawn, not even the stencils.
    PluralClippingNode* bare = PluralClippingNode::create();
    bare->setStencils({stencilAt(0, 0)});
    render(bare);
    EXPECT_TRUE(renderer.commands().empty());

    // An empty list covers no point: the normal mode then hides the whole layer and the inverted
    // mode shows all of it.
    for (bool inverted : {false, true}) {
        PluralClippingNode* clip = PluralClippingNode::create();
        pf::ColorLayer* layer = darkLayer();
        clip->addChild(layer);
        clip->setInverted(inverted);
        render(clip);
        EXPECT_EQ(passes(layer, pf::Point(320, 568)), inverted) << inverted;
    }

    PluralClippingNode* clip = PluralClippingNode::create();
    pf::Sprite* first = stencilAt(0, 0);
    clip->setStencils({first});
    // The list can be set once; a second call changes nothing, so the first stencil remains the
    // only one.
    clip->setStencils({stencilAt(200, 200), stencilAt(300, 300)});
    ASSERT_EQ(clip->getStencils().size(), 1u);
    EXPECT_EQ(clip->getStencils()[0], first);
}

// A stencil may belong to another parent. It has to cut at its place on screen, and the clipping
// node must not end its running state or its actions when it leaves.
TEST_F(ClippingTest, AStencilFromTheScreenKeepsItsLifeAndCutsWhereItStands) {
    pf::Node* panel = pf::Node::create();
    panel->setPosition(200, 300);
    pf::Sprite* button = stencilAt(10, 10);  // on screen at (210, 310)
    panel->addChild(button);
    pf::Scene* scene = show(panel);
    // Lasts 10 s, far longer than the few frames stepped here, so the action can only be missing
    // later if something stopped it.
    button->runAction(pf::ScaleTo::create(10.f, 2.f));

    PluralClippingNode* clip = PluralClippingNode::create();
    pf::ColorLayer* layer = darkLayer();
    clip->addChild(layer);
    clip->setInverted(true);
    clip->setStencils({button});
    scene->addChild(clip, 5);
    steps(1);
    render(clip);
    EXPECT_FALSE(passes(layer, pf::Point(215, 315)));
    // The button's position inside its panel is (10, 10), so this point would be cut if the
    // panel's offset of (200, 300) were ignored.
    EXPECT_TRUE(passes(layer, pf::Point(15, 15)));

    // Removal with cleanup stops what belongs to the clipping node, but the button still lives
    // under its panel.
    clip->removeFromParent(true);
    steps(1);
    EXPECT_TRUE(button->isRunning());
    EXPECT_EQ(button->runningActionCount(), 1u);
}

}  // namespace
