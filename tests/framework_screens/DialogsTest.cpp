// The dialog frame and the generic dialogs: pop-in and pop-out timing, touches blocked under
// an open dialog, the menu panel's slide, panel sizes measured with the real font, button
// faces, and each answer running at most once.
#include <cmath>
#include <string>
#include <vector>

#include "Framework/BaseMenuModalLayer.h"
#include "Framework/BaseMenuModalNode.h"
#include "Framework/LoadingModalLayer.h"
#include "Framework/PushModalLayer.h"
#include "Framework/ReviewModalLayer.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "FrameworkFixture.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using framework::FrameworkTest;

// Takes one name per level: {"container", "btn"} gives root's child "container", then its child
// "btn". A missing level turns n null and the loop keeps it null, so callers get null rather than
// a crash; an empty path returns root itself.
pf::Node* find(pf::Node* root, const std::vector<std::string>& path) {
    pf::Node* n = root;
    for (const std::string& name : path) n = n ? n->childByName(name) : nullptr;
    return n;
}

// GoogleTest builds a new fixture object for each test, so underClicks starts at 0 every time.
class DialogTest : public FrameworkTest {
protected:
    // A button on the screen under the dialogs, counting its clicks.
    pf::ui::Button* underneath() {
        // Taps at (100, 100) in these tests are aimed here. If the button moved or shrank, the
        // checks that a dialog blocks touches would pass without proving anything.
        auto* b = pf::ui::Button::create();
        b->setContentSize(pf::Size(200, 200));
        b->setPosition(100, 100);
        // Captures the fixture, so the button must not be clicked once the test object is gone.
        b->setClickHandler([this](pf::ui::Widget*) { ++underClicks; });
        scene()->addChild(b);
        return b;
    }
    int underClicks = 0;
};

// Pins the pop-in curve in steps: scale 0 at the call, a swell to 1.1 at step 6, rest at 1.0 at
// step 12, completion reported by step 14. Pop-out swells to 1.1 at step 6 too, then ends with the
// dialog out of the scene.
TEST_F(DialogTest, PopInAndOutByScaleThenTheDialogLeaves) {
    BaseModalLayer* dialog = BaseModalLayer::create();
    ASSERT_NE(dialog, nullptr);
    // The backdrop is black at 180 of 255, about 71% opaque.
    EXPECT_EQ(dialog->opacity(), 180);
    EXPECT_EQ(dialog->color(), pf::Rgb(0, 0, 0));
    pf::Node* panel = pf::Node::create();
    dialog->addChild(panel);
    scene()->addChild(dialog);

    int shown = 0;
    dialog->showWithScale(panel, [&] { ++shown; });
    // Read before any step: the call itself sets the scale to 0, so no frame shows the panel at
    // full size first.
    EXPECT_FLOAT_EQ(panel->scale(), 0.f);
    step(6);
    EXPECT_NEAR(panel->scale(), 1.1f, 1e-3);
    step(6);
    EXPECT_NEAR(panel->scale(), 1.0f, 1e-3);
    step(2);
    EXPECT_EQ(shown, 1);

    // Calling an empty std::function throws std::bad_function_call, so showWithScale has to test
    // it first. The 14 steps that follow let this pop-in finish, so the pop-out starts from a
    // panel at rest.
    dialog->showWithScale(panel, {});  // an empty completion is skipped
    step(14);

    int hidden = 0;
    dialog->hideWithScale(panel, [&] {
        ++hidden;
        EXPECT_NE(dialog->parent(), nullptr);  // the owner's completion runs before the removal
    });
    step(6);
    EXPECT_NEAR(panel->scale(), 1.1f, 1e-3);
    // The completion belongs to the end of the pop-out, not to its swell.
    EXPECT_EQ(hidden, 0);
    step(8);
    EXPECT_EQ(hidden, 1);
    // The test never removes the dialog; hideWithScale does it after the completion.
    EXPECT_TRUE(scene()->children().empty());
}

// Here the animated node and the node to remove are the same object, where the test above passes a
// child panel. The completion still has to run exactly once.
TEST_F(DialogTest, PopOutOfTheDialogItselfRemovesIt) {
    BaseModalLayer* dialog = BaseModalLayer::create();
    scene()->addChild(dialog);
    int hidden = 0;
    dialog->hideWithScale(dialog, [&] { ++hidden; });
    step(14);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(scene()->children().empty());
}

TEST_F(DialogTest, NothingUnderAnOpenDialogGetsATouchButItsPanelDoes) {
    underneath();
    // A control tap: it proves the button reacts with no dialog open, so an unchanged count later
    // means the touch was blocked and not simply missed.
    tap(pf::Point(100, 100));
    EXPECT_EQ(underClicks, 1);

    SimpleModalLayer* dialog = SimpleModalLayer::create("x");
    ASSERT_NE(dialog, nullptr);
    // Keeps the dialog alive past its removal from the scene, so that parent() and refCount() can
    // still be read below. The release() at the end balances it.
    dialog->retain();
    int ok = 0;
    dialog->setOnClick([&] { ++ok; });
    scene()->addChild(dialog);
    dialog->show();
    // Lets the pop-in finish, so the panel is at full scale when the button's centre is worked
    // out.
    step(14);
    tap(pf::Point(100, 100));
    EXPECT_EQ(underClicks, 1);

    auto* btn = find(dialog->getModalNode(), {"container", "btn"});
    ASSERT_NE(btn, nullptr);
    tap(centreOf(btn));
    tap(centreOf(btn));  // during the pop-out: no second answer
    EXPECT_EQ(ok, 1);
    // The sound is counted as well as the answer: the second tap is refused before it gets as far
    // as the click effect.
    EXPECT_EQ(effects("click.mp3"), 1);
    tap(pf::Point(100, 100));  // still blocked while it closes
    EXPECT_EQ(underClicks, 1);
    step(14);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(scene()->childCount(), 1u);  // only the button underneath
    // A callback or action that still held the dialog after closing would show up here as a count
    // above 1.
    EXPECT_EQ(dialog->refCount(), 1);      // nothing but this test holds it
    dialog->release();
}

// Follows one panel from creation to removal: create() registers the reader, createModalNode()
// loads the panel with it, the caller adds the panel to the dialog, then show() and hide() slide
// it. The slide down settles within 18 steps.
TEST_F(DialogTest, MenuPanelSlidesDownWithOvershootAndBackUp) {
    BaseMenuModalLayer* dialog = BaseMenuModalLayer::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(pf::SceneLoader::hasReader("BaseMenuModalNodeReader"));
    ASSERT_NE(BaseMenuModalLayer::create(), nullptr);  // registering again changes nothing
    EXPECT_EQ(warnings("reader_replaced"), 0);

    dialog->createModalNode("nodes/menu_modal/ShopModalNode.csb");
    BaseMenuModalNode* panel = dialog->getModalNode();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    // 1704 is 568 + 1136, the middle of a 640 by 1136 screen raised by one full screen height, so
    // the slide starts from above the top edge.
    EXPECT_EQ(panel->position(), pf::Point(320, 1704));
    panel->setTitle("ショップ");
    // The caller attaches this panel itself, whereas the panel of a SimpleModalLayer is already
    // the dialog's child after create().
    dialog->addChild(panel);
    scene()->addChild(dialog);

    dialog->show();
    // Starts above the panel's first y of 1704, so the first step replaces it.
    float lowest = 2000;
    // Samples y after each step, because the overshoot exists only in the middle of the slide and
    // the end position alone would not reveal it.
    for (int i = 0; i < 18; ++i) {
        step();
        lowest = std::min(lowest, panel->position().y);
    }
    EXPECT_LT(lowest, 668.f);  // back-out overshoots below its rest
    EXPECT_NEAR(panel->position().y, 668.f, 1e-2);
    EXPECT_EQ(panel->position().x, 320.f);
    auto* title = dynamic_cast<pf::ui::Text*>(find(panel, {"bg", "title", "text"}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "ショップ");

    dialog->hide();
    dialog->hide();  // a double tap on close starts one slide
    step(17);
    // Still present after 17 steps and gone by 19, so the dialog stays for the whole slide up
    // instead of vanishing at the call.
    EXPECT_EQ(scene()->childCount(), 1u);
    step(2);
    EXPECT_TRUE(scene()->children().empty());
}

// Loads each panel file, resizes its "bg" and checks that the title keeps its distance of 24 from
// the top. With a height of 1000 the title must sit at 1000 - 24 = 976.
TEST_F(DialogTest, EveryMenuPanelHasTheTitleChainAndLaysOutItsBackground) {
    // Needed before the loop: creating the dialog registers the reader that turns the files' roots
    // into BaseMenuModalNode.
    BaseMenuModalLayer* dialog = BaseMenuModalLayer::create();
    for (const char* name : {"MenuModalNode", "ShopModalNode", "GachaModalNode", "GodAbilityModalNode",
                             "MissionModalNode", "RouletteInfoModalNode", "StoryModalNode", "DebugModalNode",
                             "SettingModalNode", "SerialModalNode", "PushModalNode", "StorySkipModalNode"}) {
        SCOPED_TRACE(name);
        auto* panel =
            dynamic_cast<BaseMenuModalNode*>(pf::SceneLoader::load(std::string("nodes/menu_modal/") + name + ".csb"));
        // A file that fails to load and a root of another class both give null here, as
        // dynamic_cast passes null through.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(find(panel, {"bg", "title", "text"}), nullptr);
        pf::Node* bg = panel->childByName("bg");
        bg->setContentSize(pf::Size(600, 1000));  // a taller page: the title follows the top
        dialog->addChild(panel);
        scene()->addChild(dialog);
        pf::Node* title = bg->childByName("title");
        EXPECT_NEAR(title->position().y, 1000 - 24, 1e-3);
        // Both links are undone so that the next round can add the same dialog again with a new
        // panel.
        dialog->removeFromParent();
        panel->removeFromParent();
    }
}

// The file exists but its root is not a BaseMenuModalNode. createModalNode() then leaves the panel
// null and warns once, and show() and hide() must cope with that null panel.
TEST_F(DialogTest, MenuPanelWithAnotherRootIsRefused) {
    BaseMenuModalLayer* dialog = BaseMenuModalLayer::create();
    scene()->addChild(dialog);
    dialog->createModalNode("nodes/SimpleModalNode.csb");
    EXPECT_EQ(dialog->getModalNode(), nullptr);
    EXPECT_EQ(warnings("menu_panel"), 1);
    dialog->show();
    dialog->hide();  // closes the dialog all the same
    // No step() has run since hide(): without a panel to slide, the dialog leaves at once.
    EXPECT_TRUE(scene()->children().empty());
}

// A subclass's listener replaces the swallow-everything one.
class CountingModal : public BaseModalLayer {
public:
    static CountingModal* create() { return pf::createObject<CountingModal>(); }
    // Does not call the base method, so the listener that swallows touches is not installed.
    void addListener() override { ++listeners; }
    int listeners = 0;
};

// The count of 1 right after create() shows that creation itself calls addListener(), through the
// override and only once. With nothing swallowing touches, the tap reaches the button below.
TEST_F(DialogTest, AnOverriddenListenerReplacesTheSwallowingOne) {
    underneath();
    CountingModal* dialog = CountingModal::create();
    EXPECT_EQ(dialog->listeners, 1);
    scene()->addChild(dialog);
    tap(pf::Point(100, 100));
    EXPECT_EQ(underClicks, 1);
}

// Panel height = label height + 80 + 80 + button height + 40, measured with the real font.
TEST_F(DialogTest, MessagePanelGrowsWithItsText) {
    // Ordered by expected height, since each panel must be at least as tall as the one before:
    // empty text, one line, a forced line break, then text long enough to wrap.
    const std::vector<std::string> texts = {
        "", "通信エラーが発生しました", std::string(12, 'x') + "\n" + "二行目",
        "長い文章は折り返されて、パネルが縦に伸びます。長い文章は折り返されて、パネルが縦に伸びます。"};
    float previous = 0;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        SimpleModalLayer* dialog = SimpleModalLayer::create(t);
        ASSERT_NE(dialog, nullptr);
        pf::Node* panel = dialog->getModalNode();
        EXPECT_EQ(panel->position(), pf::Point(320, 568));
        // The panel is already at scale 0 after create(), before any show().
        EXPECT_FLOAT_EQ(panel->scale(), 0.f);
        EXPECT_EQ(panel->parent(), dialog);
        pf::Node* container = panel->childByName("container");
        auto* label = dynamic_cast<pf::ui::Text*>(container->childByName("label"));
        pf::Node* btn = container->childByName("btn");
        const float lh = label->contentSize().height;
        EXPECT_FLOAT_EQ(label->contentSize().width, 480.f);  // wraps at its file width
        EXPECT_FLOAT_EQ(container->contentSize().width, 560.f);
        // 200 is the sum of the fixed gaps, 80 + 80 + 40. With a label 30 high and a button 90
        // high the container is 30 + 200 + 90 = 320.
        EXPECT_FLOAT_EQ(container->contentSize().height, lh + 200 + btn->contentSize().height);
        // The label's y is its top edge. In a container 320 high with a label 30 high, the top is
        // at 240 and the bottom at 210; a button 90 high standing on 40 ends at 130, which leaves
        // the gap of 80.
        EXPECT_FLOAT_EQ(label->position().y, container->contentSize().height - 80);
        // 80 points between the text's bottom and the button's top, 40 under the button.
        EXPECT_FLOAT_EQ(label->position().y - lh - (btn->position().y + btn->contentSize().height / 2), 80.f);
        EXPECT_FLOAT_EQ(btn->position().y - btn->contentSize().height / 2, 40.f);
        // Holds for the first text too, as previous starts at 0.
        EXPECT_GE(container->contentSize().height, previous);
        previous = container->contentSize().height;
    }
    // The long text wrapped onto more lines than the short one.
    SimpleModalLayer* one = SimpleModalLayer::create(texts[1]);
    SimpleModalLayer* longer = SimpleModalLayer::create(texts[3]);
    // Counts the lines of the inner label, after wrapping, and not the line breaks in the string.
    auto lines = [](SimpleModalLayer* d) {
        return dynamic_cast<pf::ui::Text*>(find(d->getModalNode(), {"container", "label"}))->label()->lineCount();
    };
    EXPECT_EQ(lines(one), 1u);
    EXPECT_GT(lines(longer), 1u);
}

// Checks the type to image mapping on both sides of the dialog: 0 is ok, 1 yes, 2 cancel, 3 no.
TEST_F(DialogTest, ConfirmFacesByButtonType) {
    // The types are plain ints so that the table can also hold values outside that mapping, 7 and
    // -1, which must still give a dialog, with faceless buttons.
    struct Case {
        int positive, negative;
        std::string pos, neg;
    };
    const std::vector<Case> cases = {
        {0, 2, "images/simple_modal/sm_btn_ok.png", "images/simple_modal/sm_btn_cancel.png"},
        {1, 3, "images/simple_modal/sm_btn_yes.png", "images/simple_modal/sm_btn_no.png"},
        {0, 3, "images/simple_modal/sm_btn_ok.png", "images/simple_modal/sm_btn_no.png"},
        {7, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positive);
        SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(
            "よろしいですか？", static_cast<SimpleConfirmModalLayer::BtnType>(c.positive),
            static_cast<SimpleConfirmModalLayer::BtnType>(c.negative));
        ASSERT_NE(dialog, nullptr);
        auto* pos = dynamic_cast<pf::ui::Button*>(find(dialog->getModalNode(), {"container", "btn_positive"}));
        auto* neg = dynamic_cast<pf::ui::Button*>(find(dialog->getModalNode(), {"container", "btn_negative"}));
        // A button without a face has a null normalFace(), reported as an empty name to match the
        // table's "".
        auto face = [](pf::ui::Button* b) { return b->normalFace() ? b->normalFace()->imageName() : std::string(); };
        EXPECT_EQ(face(pos), c.pos);
        EXPECT_EQ(face(neg), c.neg);
        EXPECT_EQ(neg->position().y, pos->position().y);
    }
}

// Runs once with each button tapped first, so that neither answer can slip in after the other.
TEST_F(DialogTest, ConfirmRunsOneAnswerAndClosesOnce) {
    for (bool positiveFirst : {true, false}) {
        SCOPED_TRACE(positiveFirst);
        SimpleConfirmModalLayer* dialog =
            SimpleConfirmModalLayer::create("q", SimpleConfirmModalLayer::Yes, SimpleConfirmModalLayer::No);
        int yes = 0, no = 0;
        dialog->setOnClickPositive([&] { ++yes; });
        dialog->setOnClickNegative([&] { ++no; });
        scene()->addChild(dialog);
        dialog->show();
        step(14);
        pf::Node* pos = find(dialog->getModalNode(), {"container", "btn_positive"});
        pf::Node* neg = find(dialog->getModalNode(), {"container", "btn_negative"});
        tap(centreOf(positiveFirst ? pos : neg));
        // Both callbacks are empty as soon as the tap is handled, with no step in between, so a
        // later tap has nothing left to call.
        EXPECT_FALSE(dialog->getOnClickPositive());
        EXPECT_FALSE(dialog->getOnClickNegative());
        EXPECT_TRUE(dialog->isClosing());
        // Puts the second tap inside the 14-step pop-out, while the buttons are still in the
        // scene.
        step(3);
        tap(centreOf(positiveFirst ? neg : pos));  // the other answer during the pop-out
        dialog->hide();                            // and a second close
        EXPECT_EQ(yes, positiveFirst ? 1 : 0);
        EXPECT_EQ(no, positiveFirst ? 0 : 1);
        EXPECT_EQ(effects("click.mp3"), 1);
        step(14);
        EXPECT_TRUE(scene()->children().empty());
        // Empties the record so that the next round's click count starts from 0; otherwise its
        // expected 1 would read 2.
        pf::Trace::instance().clear();
    }
}

// Shows a question dialog with counting answers; reports whether both are cleared.
template <typename Dialog>
std::function<bool()> openQuestion(pf::Node* parent, int* oks, int* nos, pf::Node** panel) {
    Dialog* d = Dialog::create();
    // A null result becomes an empty function, which the caller must test before it uses panel, as
    // *panel is not set in this case.
    if (d == nullptr) return nullptr;
    d->setOnClickOk([oks] { ++*oks; });
    d->setOnClickNo([nos] { ++*nos; });
    parent->addChild(d);
    d->show();
    *panel = d->getModalNode();
    // Holds the dialog by plain pointer, so it may be called only while the dialog is alive; the
    // test below last calls it before the steps that let the dialog leave.
    return [d] { return !d->getOnClickOk() && !d->getOnClickNo(); };
}

// Runs both dialog classes through the same body, each with either button tapped first: four
// rounds in all. A round covers the opening sound, the replaced text, the single answer and the
// removal.
TEST_F(DialogTest, PushAndReviewEitherButtonClearsBothAndReplacesTheText) {
    struct Case {
        const char* name;
        // A plain function pointer to an instance of openQuestion, so the two classes need only
        // the same method names for this table, not a common base.
        std::function<bool()> (*open)(pf::Node*, int*, int*, pf::Node**);
    };
    const Case cases[] = {{"push", openQuestion<PushModalLayer>}, {"review", openQuestion<ReviewModalLayer>}};
    for (const Case& c : cases) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? " ok" : " no"));
            int oks = 0, nos = 0;
            pf::Node* panel = nullptr;
            const std::function<bool()> bothClear = c.open(scene(), &oks, &nos, &panel);
            ASSERT_TRUE(bothClear);
            EXPECT_EQ(effects("modal.mp3"), 1);
            // The file's text widget became a label of the same look with roomier lines.
            EXPECT_EQ(dynamic_cast<pf::ui::Text*>(panel->childByName("text")), nullptr);
            // The replacement keeps the name "text", so a lookup by name still works but now finds
            // a pf::Label.
            auto* label = dynamic_cast<pf::Label*>(panel->childByName("text"));
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->string().empty());
            // A font size of 28, for example, needs a line height of 38.
            EXPECT_FLOAT_EQ(label->lineHeight(), label->fontSize() + 10);
            EXPECT_EQ(label->box(), pf::Size(480, 260));
            // Anchored at its top left corner, the 480 by 260 box keeps that corner fixed and the
            // text runs down from it.
            EXPECT_EQ(label->anchor(), pf::Point(0, 1));
            EXPECT_EQ(label->hAlign(), pf::HAlign::Left);
            EXPECT_EQ(label->vAlign(), pf::VAlign::Top);
            step(14);
            EXPECT_FALSE(bothClear());
            tap(centreOf(panel->childByName(ok ? "btn_ok" : "btn_no")));
            EXPECT_TRUE(bothClear());
            tap(centreOf(panel->childByName(ok ? "btn_no" : "btn_ok")));
            EXPECT_EQ(oks, ok ? 1 : 0);
            EXPECT_EQ(nos, ok ? 0 : 1);
            step(14);
            EXPECT_TRUE(scene()->children().empty());
            pf::Trace::instance().clear();
        }
    }
}

// create() has to return null when its panel file is absent, and the half-made dialog must not
// stay alive.
TEST_F(DialogTest, DialogsWithoutTheirPanelFileAreNotMade) {
    removeResource("nodes/SimpleModalNode.csb");
    removeResource("nodes/SimpleConfirmModalNode.csb");
    removeResource("nodes/PushModalNode.csb");
    removeResource("nodes/ReviewModalNode.csb");
    const int64_t before = pf::Node::liveCount();
    EXPECT_EQ(SimpleModalLayer::create("x"), nullptr);
    EXPECT_EQ(SimpleConfirmModalLayer::create("x", SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::Cancel),
              nullptr);
    EXPECT_EQ(PushModalLayer::create(), nullptr);
    EXPECT_EQ(ReviewModalLayer::create(), nullptr);
    // Objects waiting in the release pool still count as live, so it is drained before the counts
    // are compared.
    pf::ReleasePool::drain();
    EXPECT_EQ(pf::Node::liveCount(), before);
}

// Unlike the other dialogs, hide() does not remove this one: after 60 steps it is still in the
// scene and blocks touches. Only removeFromParent() uncovers the button again.
TEST_F(DialogTest, LoadingCoverStaysUntilItsOwnerRemovesIt) {
    underneath();
    LoadingModalLayer* cover = LoadingModalLayer::create();
    ASSERT_NE(cover, nullptr);
    scene()->addChild(cover);
    cover->show();
    cover->hide();
    step(60);
    EXPECT_EQ(cover->parent(), scene());
    tap(pf::Point(100, 100));
    EXPECT_EQ(underClicks, 0);
    cover->removeFromParent();
    tap(pf::Point(100, 100));
    EXPECT_EQ(underClicks, 1);
}

}  // namespace
