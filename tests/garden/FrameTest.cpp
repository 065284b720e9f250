// The garden screen's frame: the first entry and a return, the status machine, the close
// button, the taps outside the field and the tips.
#include <string>
#include <vector>

#include "Battle/StageSelectScene.h"
#include "Gacha/CharaListModalLayer.h"
#include "Garden/EdenCharaSelectModalLayer.h"
#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/GodAbilityModalLayer.h"
#include "Garden/GodMenuLayer.h"
#include "Garden/MenuModalLayer.h"
#include "Garden/MissionModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "Garden/TreeLayer.h"
#include "GardenFixture.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/TreeDataManager.h"
#include "scene/Skeleton.h"
#include "time/Random.h"

namespace {

using garden_test::GardenTest;

// One scene goes through three phases: the first entry, a trip to the stage select and back, and
// its replacement. The trace is cleared before the trip, so the views of the first two phases are
// checked apart.
TEST_F(GardenTest, FirstEntryBuildsTheGardenAndAReturnFromThePushedScreenOnlyReportsTheView) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(pf::Audio::instance().music(), "eden.mp3");
    for (const char* effect : {"apple.mp3", "chara_levelup.mp3", "deck_drag.mp3"})
        EXPECT_EQ(pf::Audio::instance().loadedEffects().count(effect), 1u) << effect;

    // The field at half size in a view zoomed to the default 2x and scrolled half way.
    EdenFieldLayer* field = eden->getField();
    EdenScrollView* view = eden->getScrollView();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(field->scale(), 0.5f);
    EXPECT_EQ(view->getBaseInnerSize(), pf::Size(1280, 1136));
    EXPECT_EQ(view->innerContainerSize(), pf::Size(2560, 2272));
    // Half way on both axes: with a 640 × 1136 screen, (2560 - 640) / 2 = 960 and (2272 - 1136) /
    // 2 = 568.
    EXPECT_EQ(view->innerPosition(), pf::Point(-960, -568));
    EXPECT_EQ(field->getDelegate(), eden);

    pf::Skeleton* god = eden->getGod();
    ASSERT_NE(god, nullptr);
    EXPECT_EQ(god->skin(), "r1");
    EXPECT_EQ(god->animation(0), "animation");
    EXPECT_TRUE(god->isLooping(0));
    EXPECT_FLOAT_EQ(god->scale(), 0.8f);
    EXPECT_EQ(god->position(), pf::Point(0, -200));
    EXPECT_EQ(god->parent(), eden->childByName("god_node")->childByName("container"));
    EXPECT_EQ(views(), std::vector<std::string>{"エデンの園画面"});

    // The stone pushes the stage select over the garden; popping it enters the garden again.
    pf::Trace::instance().clear();
    eden->onTapStone();
    seconds(0.6);
    auto* select = dynamic_cast<StageSelectScene*>(pf::Stage::instance().runningScene()->children().front());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getMode(), StageSelectConst::Mode::Garden);
    pf::Stage::instance().popScene();
    steps(2);
    // The stage select reports its own view; back in the garden only the view is reported again.
    EXPECT_EQ(views(), (std::vector<std::string>{"石板", "エデンの園画面"}));
    // The same pointers as before the trip, and one child in the god's container: had the return
    // built the garden again, a second god would stand there.
    EXPECT_EQ(eden->getField(), field);
    EXPECT_EQ(eden->getGod(), god);
    EXPECT_EQ(god->parent()->childCount(), 1u);
    EXPECT_EQ(pf::Audio::instance().music(), "eden.mp3");

    // The three sounds go with the screen.
    pf::Stage::instance().replaceScene(pf::Scene::create());
    steps(2);
    EXPECT_EQ(pf::Audio::instance().loadedEffects().count("apple.mp3"), 0u);
}

TEST_F(GardenTest, EachStatusShowsItsButtonsAndReportsItsScreenEveryTimeItIsSet) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Node* close = eden->childByName("btn_close");
    pf::Node* back = eden->childByName("btn_back");
    struct Row {
        int status;
        bool close, back;
        std::string screen;  // "" for none
    };
    // Status 1 shows neither button and status 6 shows back in place of close; the remaining rows
    // show close alone. An empty screen name means that no view is reported.
    const std::vector<Row> rows = {
        {1, false, false, "エデンの園画面"},
        {2, true, false, ""},
        {3, true, false, "覚醒マシーン画面"},
        {4, true, false, ""},
        {5, true, false, "設定"},
        {6, false, true, ""},
        {7, true, false, "ミッション"},
        {8, true, false, "ショップ"},
        {9, true, false, "キャラ一覧"},
        {10, true, false, "神スキル画面"},
        {11, true, false, ""},
        {12, true, false, "ルーレット"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        pf::Trace::instance().clear();
        // Set twice on purpose: the second call leaves the status as it was but still reports the
        // view, so a row with a screen expects its name two times.
        eden->setStatus(row.status);
        eden->setStatus(row.status);
        EXPECT_EQ(close->isVisible(), row.close);
        EXPECT_EQ(back->isVisible(), row.back);
        const std::vector<std::string> expected =
            row.screen.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.screen, row.screen};
        EXPECT_EQ(views(), expected);
    }
}

TEST_F(GardenTest, CloseActsOnTheDialogOfTheOpenStatus) {
    struct Case {
        std::string what;
        int status;
        std::function<void(pf::Node*)> open;
        int statusAfter;
        size_t left;  // dialogs left in the container once the close animations are over
    };
    // A failed ASSERT_NE leaves this lambda and not the whole test. The tag is set before the
    // dialog goes in, as a dialog is looked up in the container by tag, the way crossOf does
    // further down.
    auto add = [](pf::Node* container, pf::Node* dialog, int tag) {
        ASSERT_NE(dialog, nullptr);
        dialog->setTag(tag);
        container->addChild(dialog);
    };
    // The outcome depends on the status and on what the container holds. Status 4 returns to 1
    // with or without an upgrade panel, whereas status 12 with a menu in place of the roulette
    // empties the container and stays 12. Status 6 goes back to 5 and leaves the menu there.
    const std::vector<Case> cases = {
        {"menu page back to the menu", 6, [&](pf::Node* c) { add(c, MenuModalLayer::create(), 2); }, 5, 1},
        {"life select hides", 3, [&](pf::Node* c) { add(c, EdenCharaSelectModalLayer::create(), 0); }, 1, 0},
        {"god menu removed", 2, [&](pf::Node* c) { c->addChild(pf::SceneLoader::load("nodes/eden/GodMenuLayer.csb")); },
         1, 0},
        {"collection and the god menu below it", 9,
         [&](pf::Node* c) {
             // The order of adding makes the stack: the god menu below, the collection above it.
             // One close has to take away both.
             c->addChild(pf::SceneLoader::load("nodes/eden/GodMenuLayer.csb"));
             c->addChild(CharaListModalLayer::create());
         },
         1, 0},
        {"upgrade panel hides", 4, [&](pf::Node* c) { add(c, EdenLevelUpModalLayer::create(), 2); }, 1, 0},
        {"no upgrade panel: emptied", 4, [&](pf::Node* c) { c->addChild(pf::Node::create()); }, 1, 0},
        {"missions slide away", 7, [&](pf::Node* c) { add(c, MissionModalLayer::create(), 2); }, 1, 0},
        {"roulette agrees", 12, [&](pf::Node* c) { add(c, SpinModalLayer::create(), 2); }, 1, 0},
        {"roulette status with only a menu: emptied, status kept", 12,
         [&](pf::Node* c) { add(c, MenuModalLayer::create(), 2); }, 12, 0},
    };
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Node* container = eden->getModalContainer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One scene serves all the cases, so leftovers such as the menu kept by the first case are
        // removed. The dialog goes in before the status is set, and the close button then finds
        // both in place.
        container->removeChildren();
        c.open(container);
        eden->setStatus(c.status);
        // The count of sounds runs on from case to case, so the click is checked as a difference.
        const int clicks = effectsPlayed("click.mp3");
        eden->onClickClose(nullptr);
        EXPECT_EQ(effectsPlayed("click.mp3"), clicks + 1);
        // The status changes within the click itself; the dialogs get half a second to finish
        // closing before they are counted.
        EXPECT_EQ(eden->getStatus(), c.statusAfter);
        seconds(0.5);
        EXPECT_EQ(container->childCount(), c.left);
    }
}

TEST_F(GardenTest, EveryStatusOpensAndClosesThroughItsOpener) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Node* container = eden->getModalContainer();
    struct Opener {
        int status;
        std::function<void()> open;
    };
    // Statuses 6, 9 and 11 have no row here; 9 is tried after the loop, since it is reached from
    // an open god menu.
    const std::vector<Opener> openers = {
        {2, [&] { eden->onLeft_FooterNodeDelegate(); }},
        {3,
         [&] {
             // Slot 0 is set to empty first, the state in which a tap on the machine opens the
             // life select.
             LevelUpDataManager::empty(0);
             eden->onTapLevelUpMachine(0);
         }},
        {4, [&] { eden->showFridgeLevelUpModal(); }},
        {5, [&] { eden->onClickMenu(nullptr); }},
        {7, [&] { eden->onRight_FooterNodeDelegate(); }},
        {8, [&] { eden->showShopModal(); }},
        {10, [&] { eden->onClickGod(); }},
        {12, [&] { eden->onSpin(); }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.status);
        o.open();
        EXPECT_EQ(eden->getStatus(), o.status);
        EXPECT_EQ(container->childCount(), 1u);
        seconds(0.4);
        eden->onClickClose(nullptr);
        seconds(0.5);
        EXPECT_EQ(eden->getStatus(), 1);
        EXPECT_EQ(container->childCount(), 0u);
    }
    // The god menu's collection button opens above the menu; closing removes both.
    eden->onLeft_FooterNodeDelegate();
    auto* menu = dynamic_cast<GodMenuLayer*>(container->children().front());
    ASSERT_NE(menu, nullptr);
    eden->onCharaList_GodMenuLayer(menu);
    EXPECT_EQ(eden->getStatus(), 9);
    EXPECT_EQ(container->childCount(), 2u);
    eden->onClickClose(nullptr);
    // Checked without letting time pass: both layers go at once, while the dialogs in the loop
    // above are given half a second.
    EXPECT_EQ(container->childCount(), 0u);
}

TEST_F(GardenTest, TheOpenGodMenuTakesEveryTouchBelowIt) {
    TreeDataManager::setStartTime(2, now() - 600);  // ripe
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    pf::Node* container = eden->getModalContainer();
    // The points are taken in world coordinates before the menu opens, so the taps land on what
    // lies below it.
    const pf::Point onTree = eden->getField()->getTreeLayer(2)->worldBox().center();
    const pf::Point below[] = {onTree, eden->childByName("btn_menu")->worldBox().center(),
                               eden->getFooter()->toWorldSpace(eden->getFooter()->getPosLeftBtn())};
    eden->onLeft_FooterNodeDelegate();
    steps(2);
    for (const pf::Point& at : below) {
        SCOPED_TRACE(at.x);
        tapAt(at);
        seconds(0.6);
        EXPECT_EQ(eden->getStatus(), EdenScene::kStatusGodMenu);
        EXPECT_EQ(container->childCount(), 1u);
        // The tree is ripe, so a touch that got through the menu would have brought apples. A
        // second menu opened by the footer's left button would show as two children in the
        // container.
        EXPECT_EQ(user()->getHasApple(), 0);
    }
    // Its own buttons and the close button above it still work.
    tapAt(dynamic_cast<GodMenuLayer*>(container->children().front())->childByName("btn_shop")->worldBox().center());
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusShop);
    seconds(0.5);
    tapAt(eden->childByName("btn_close")->worldBox().center());
    seconds(0.5);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(container->childCount(), 0u);
    // With the menu gone the same tap reaches the tree.
    tapAt(onTree);
    seconds(0.6);
    // The same point now brings 10 apples, which shows that the zero above came from the menu and
    // not from a badly aimed tap.
    EXPECT_EQ(user()->getHasApple(), 10);
}

TEST_F(GardenTest, ThePanelCrossClosesAsTheCloseButtonDoes) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Node* container = eden->getModalContainer();
    // Looked up afresh at each use, since closing takes the panel out of the container and the
    // next opener puts in another. A missing link on the way (dialog, background or cross) gives
    // null, which the callers assert against.
    auto crossOf = [&]() -> pf::Node* {
        auto* dialog = dynamic_cast<BaseMenuModalLayer*>(container->childByTag(EdenScene::kTagModal));
        pf::Node* bg = dialog == nullptr ? nullptr : dialog->getModalNode()->childByName("bg");
        return bg == nullptr ? nullptr : bg->childByName("btn_close");
    };
    struct Opener {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Opener> openers = {
        {"shop", [&] { eden->showShopModal(); }},
        {"gacha", [&] { eden->onTapGacha(); }},
        {"god abilities", [&] { eden->onClickGod(); }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.what);
        o.open();
        // The panel gets time to settle before the place of its cross is read for the tap.
        seconds(0.5);
        pf::Node* cross = crossOf();
        ASSERT_NE(cross, nullptr);
        EXPECT_TRUE(cross->isVisible());
        tapAt(cross->worldBox().center());
        EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
        seconds(0.5);
        EXPECT_EQ(container->childCount(), 0u);
    }
    // The tutorial's gacha keeps the idle status, whose close button is hidden: so is the cross.
    TutorialManager::getInstance()->setCurrentRoute(11);
    // The manager holds the route and the scene is told of it separately, so both are done before
    // the gacha opens.
    eden->changeCurrentTutorial(11);
    eden->onTapGacha();
    seconds(0.5);
    ASSERT_NE(crossOf(), nullptr);
    EXPECT_FALSE(crossOf()->isVisible());
    // A tap on the place of the hidden cross must do nothing: the dialog is still there half a
    // second later.
    tapAt(crossOf()->worldBox().center());
    seconds(0.5);
    EXPECT_EQ(container->childCount(), 1u);
}

TEST_F(GardenTest, TapsOutsideTheFieldReachTheAngelTipsGodAndRouletteInThatOrder) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Skeleton* god = eden->getGod();
    ASSERT_NE(god, nullptr);
    // The god is tested in its parent's space with its box lifted by half its height: a tap on
    // its upper body (60 above its container) counts, one just above the lifted box does not.
    pf::Node* holder = god->parent();
    eden->onTap(holder->toWorldSpace(pf::Point(0, 300)));
    EXPECT_EQ(eden->getStatus(), 1);
    eden->onTap(holder->toWorldSpace(pf::Point(0, 60)));
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusGodAbility);
    // Closes the ability dialog again, as the roulette check below starts from status 1.
    eden->onClickClose(nullptr);
    seconds(0.5);

    // The roulette angel counts only while it is shown.
    pf::Node* spin = eden->childByName("spin");
    const pf::Point onSpin = spin->position();
    spin->setVisible(false);
    // The same point is tapped twice, with the visibility of the angel as the single difference.
    eden->onTap(onSpin);
    EXPECT_EQ(eden->getStatus(), 1);
    spin->setVisible(true);
    eden->onTap(onSpin);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusSpin);
}

TEST_F(GardenTest, TipsShowTheDrawnGardenTextAndATapPopsTheBalloonAndMakesTheAngelJump) {
    // Scripted before the entry, because the first tip is drawn while the garden is being set up.
    // The 2 picks the text checked below.
    pf::Random::system().script({2});
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    pf::Node* tips = eden->childByName("tips");
    EXPECT_EQ(textOf(tips->childByName("text")), "神レベルを上げると、施設をもっと強化できるよ");
    EXPECT_EQ(effectsPlayed("click.mp3"), 0);

    pf::Random::system().script({0});
    pf::Node* angel = eden->childByName("angel");
    const pf::Point rest = angel->position();
    eden->onTap(rest);
    // The new text is in place as soon as the tap returns, while the balloon is at scale 0, so the
    // change of text is not seen.
    EXPECT_EQ(textOf(tips->childByName("text")), "知恵の樹のレベルを上げると、リンゴがたくさん実るよ");
    EXPECT_EQ(effectsPlayed("click.mp3"), 1);
    EXPECT_FLOAT_EQ(tips->scale(), 0.f);
    // After three steps the angel is more than 20 above its place; after six it is back and the
    // balloon has grown past its size to 1.2; after nine the balloon rests at 1.0.
    steps(3);
    EXPECT_GT(angel->position().y, rest.y + 20);
    steps(3);
    EXPECT_FLOAT_EQ(tips->scale(), 1.2f);
    EXPECT_EQ(angel->position(), rest);
    steps(3);
    EXPECT_FLOAT_EQ(tips->scale(), 1.0f);
}

TEST_F(GardenTest, WhileTheTutorialRunsTheStoneAndTheNewsBoardIgnoreTaps) {
    // The route is set before the entry, so the garden already starts inside the tutorial.
    TutorialManager::getInstance()->setCurrentRoute(14);
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    EXPECT_TRUE(eden->isTutorial());
    eden->onTapStone();
    eden->onTapNews();
    // The same 0.6 seconds let the stage select arrive in the first test, so a push made in spite
    // of the tutorial would show as a second scene on the stack.
    seconds(0.6);
    EXPECT_EQ(effectsPlayed("click.mp3"), 0);
    EXPECT_EQ(pf::Stage::instance().sceneStack().size(), 1u);
}

}  // namespace
