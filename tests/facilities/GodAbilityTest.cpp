// Paying cards for the god's abilities, and the badge on the god that says one can be raised.
#include <string>
#include <vector>

#include "Framework/BatchNode.h"
#include "Garden/GodAbilityModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "base/Trace.h"
#include "garden/GardenFixture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "ui/ListView.h"

namespace {

using garden_test::GardenTest;
using G = ConstEnum::GodAbilityType;
using C = ConstEnum::CurrencyType;

// Each test starts in the garden with both ticket counts at zero and the same ability table, so it
// grants just the cards its own case needs. The helpers find the dialog, its list and the badge by
// tag or node name.
class GodAbilityTest : public GardenTest {
protected:
    // The table is written and the document cache cleared before the scene is entered, so that the
    // scene works from these rows. If the scene is null, the ASSERT ends SetUp and the framework
    // skips the test body, so the tests can use eden without checking it.
    void SetUp() override {
        GardenTest::SetUp();
        // The ten abilities in type order, paid with one bronze card a level; ability 9
        // exchanges one bronze card for 1.5 gold ones.
        std::string rows;
        // A comma goes in front of every row but the first. Type 9 has 1.5 at all ten levels, so
        // its rate does not depend on its level.
        for (int type = 1; type <= 10; ++type) {
            if (!rows.empty()) rows += ",";
            rows += player_test::abilityRow(type, type == 9 ? "1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5"
                                                            : "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0");
        }
        player_test::writeTable("dtag", rows);
        BaseLoadDataManager::clearDocumentCache();
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
        user()->setTicket(C::Bronze, 0);
        user()->setTicket(C::Gold, 0);
    }
    static GodDataManager* god() { return GodDataManager::getInstance(); }
    // The god's tap, then the abilities dialog it opened (null when none).
    GodAbilityModalLayer* openFromTheGod() {
        // The half second lets the dialog come up. The cast gives null both when no child has the
        // tag and when the child is another kind of modal.
        eden->onClickGod();
        seconds(0.5);
        return dynamic_cast<GodAbilityModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal));
    }
    static pf::ui::ListView* listOf(GodAbilityModalLayer* dialog) {
        return dynamic_cast<pf::ui::ListView*>(dialog->getModalNode()->childByName("list_view"));
    }
    // A missing batch counts as unlit; god_node itself must exist, since it is followed without a
    // check.
    bool badgeLit() const {
        auto* batch = dynamic_cast<BatchNode*>(eden->childByName("god_node")->childByName("batch"));
        return batch != nullptr && batch->isVisible();
    }
    EdenScene* eden = nullptr;
};

// The scene's delegate method is called directly with a null dialog, so the payment is tested
// apart from the list rows.
TEST_F(GodAbilityTest, CardsRaiseAnAbilityOrAreExchanged) {
    struct Case {
        const char* name;
        G type;
        int level, bronze;
        int levelAfter, bronzeAfter, goldAfter, coinSounds;
    };
    // Raising takes one card: level 1 with 1 card becomes level 2 with 0. Exchanging takes one of
    // the 2 cards and gives 1.5 gold, cut to 1, while the level stays 3. A refused payment leaves
    // level and cards alone and plays no sound.
    const std::vector<Case> cases = {
        {"raised", G::CharaSpeedup, 1, 1, 2, 0, 0, 1},
        {"too few cards", G::CharaSpeedup, 1, 0, 1, 0, 0, 0},
        {"at its maximum", G::CharaSpeedup, 10, 5, 10, 5, 0, 0},
        {"exchanged, truncated, level kept", G::ExchangeGoldTicket1, 3, 2, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        god()->setAbilityLevel(c.type, c.level);
        user()->setTicket(C::Bronze, c.bronze);
        user()->setTicket(C::Gold, 0);
        // The count of played sounds runs on through the cases, so the difference is compared.
        const int sounds = effectsPlayed("coin.mp3");
        eden->onClickGodAbitily_GodAbilityModalLayerDelegate(nullptr, c.type);
        EXPECT_EQ(god()->getAbilityLevel(c.type), c.levelAfter);
        EXPECT_EQ(user()->getHasTicket(C::Bronze), c.bronzeAfter);
        EXPECT_EQ(user()->getHasTicket(C::Gold), c.goldAfter);
        EXPECT_EQ(effectsPlayed("coin.mp3") - sounds, c.coinSounds);
    }
    const std::vector<std::string> events = traced("analytics.event");
    ASSERT_FALSE(events.empty());
    // "Lv2" is the level reached in the first case. An event with another text from a later case
    // would be the last one and fail here.
    EXPECT_EQ(events.back(), "\"神スキル\" \"a\" \"Lv2\" 0");
}

// In the third case one bronze card would pay for the exchange of type 9, yet the badge stays
// dark: an affordable exchange does not count as an ability that can be raised.
TEST_F(GodAbilityTest, TheBadgeLightsOnlyForAnAbilityThatCanBeRaised) {
    struct Case {
        const char* name;
        int level, bronze;  // the level of abilities 1 to 6
        bool lit;
    };
    const std::vector<Case> cases = {
        {"no cards", 1, 0, false},
        {"enough cards", 1, 1, true},
        {"all at their maximum, only the exchanges affordable", 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int type = 1; type <= 6; ++type) god()->setAbilityLevel(static_cast<G>(type), c.level);
        user()->setTicket(C::Bronze, c.bronze);  // announced: the scene checks again
        // Called directly as well, so the result also holds where the ticket count did not change,
        // as in the first case, which sets 0 over 0.
        eden->checkBatchGodAbility();
        EXPECT_EQ(badgeLit(), c.lit);
    }
}

}  // namespace

namespace {

// List rows count from 0 and types from 1, so row 0 is type 1 and row 8 is type 9. The maximum
// level is set before the dialog opens because the rows are read without a redraw in between.
TEST_F(GodAbilityTest, TheDialogShowsOneRowPerAbilityFoundByType) {
    user()->setTicket(C::Bronze, 1);
    god()->setAbilityLevel(G::CharaSpeedup, 10);
    GodAbilityModalLayer* dialog = openFromTheGod();
    ASSERT_NE(dialog, nullptr);
    pf::ui::ListView* list = listOf(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items().size(), 10u);
    pf::ui::Widget* atMax = list->items()[0];
    EXPECT_TRUE(atMax->childByName("btn_max")->isVisible());
    EXPECT_FALSE(atMax->childByName("btn")->isVisible());
    // Type 2 is at level 1: its value 0.1 is shown as 10% and the next level's 0.2 as 20%.
    pf::Node* second = list->items()[1]->childByName("btn");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(textOf(second->childByName("effect_text")), "10%");
    EXPECT_EQ(textOf(second->childByName("effect_after_text")), "20%");
    EXPECT_TRUE(dynamic_cast<pf::ui::Widget*>(second)->isEnabled());
    pf::Node* exchange = list->items()[8]->childByName("btn");
    EXPECT_EQ(textOf(exchange->childByName("title_text")), "購入");
    EXPECT_FLOAT_EQ(exchange->childByName("title_text")->position().y, 64.f);
    EXPECT_FALSE(exchange->childByName("effect_text")->isVisible());
    EXPECT_EQ(textOf(dialog->getModalNode()->childByName("text_bronze")), "1");
    // The card pictures come from a sheet the dialog loads itself.
    EXPECT_EQ(traced("warn.res_missing"), std::vector<std::string>{});
}

// With a single card the payment has two effects to draw: row 0 gets a new level, and the other
// rows lose the card they could have been paid with.
TEST_F(GodAbilityTest, APaymentThroughARowRedrawsEveryRow) {
    user()->setTicket(C::Bronze, 1);
    GodAbilityModalLayer* dialog = openFromTheGod();
    ASSERT_NE(dialog, nullptr);
    pf::ui::ListView* list = listOf(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items().size(), 10u);
    // The button is looked up again at each call, so the checks after the payment hold no pointer
    // to a widget that a redraw may have replaced.
    auto button = [&](size_t row) { return dynamic_cast<pf::ui::Widget*>(list->items()[row]->childByName("btn")); };
    ASSERT_TRUE(button(0)->isEnabled());
    tapAt(button(0)->worldBox().center());
    EXPECT_EQ(god()->getAbilityLevel(G::CharaSpeedup), 2);
    EXPECT_EQ(effectsPlayed("coin.mp3"), 1);
    // The raised row shows its new level; the last card is spent, so no row can be paid.
    EXPECT_EQ(textOf(button(0)->childByName("effect_text")), "20%");
    EXPECT_EQ(textOf(button(0)->childByName("effect_after_text")), "30%");
    for (size_t row = 0; row < 10; ++row) EXPECT_FALSE(button(row)->isEnabled()) << row;
    EXPECT_EQ(textOf(dialog->getModalNode()->childByName("text_bronze")), "0");
}

TEST_F(GodAbilityTest, EachRowShowsItsCardPictureFromAFreshFrameCache) {
    // As on the first garden visit, when no screen has loaded the god menu's sheet yet.
    pf::SpriteFrames::instance().removeAll();
    // Warnings may already have been traced while the garden was entered, so the counts before and
    // after are compared instead of expecting none.
    const size_t missingBefore = pf::Trace::instance().channel("warn.res_missing").size();
    GodAbilityModalLayer* dialog = openFromTheGod();
    ASSERT_NE(dialog, nullptr);
    pf::ui::ListView* list = listOf(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items().size(), 10u);
    // A card that is missing or not a sprite gives "(none)", which fails the comparison with a
    // readable text instead of following a null pointer.
    auto card = [&](size_t row) {
        auto* sprite = dynamic_cast<pf::Sprite*>(list->items()[row]->childByName("btn")->childByName("card"));
        return sprite == nullptr ? std::string("(none)") : sprite->imageName();
    };
    // Every row of this table is paid in bronze cards.
    EXPECT_EQ(card(1), "gm_normal.png");
    EXPECT_EQ(card(8), "gm_normal.png");
    EXPECT_EQ(pf::Trace::instance().channel("warn.res_missing").size(), missingBefore);
}

// With type 4 left out, position and type no longer run in step: index 3 holds type 5. The row's
// tag carries the type, so code that needs a row must go by the tag and not by the index.
TEST_F(GodAbilityTest, ANineRowTableListsNineRows) {
    std::string rows;
    for (int type = 1; type <= 10; ++type) {
        if (type == 4) continue;
        if (!rows.empty()) rows += ",";
        rows += player_test::abilityRow(type, "0.1,0.2");
    }
    player_test::writeTable("dtag", rows);
    BaseLoadDataManager::clearDocumentCache();
    GodAbilityModalLayer* dialog = GodAbilityModalLayer::create();
    ASSERT_NE(dialog, nullptr);
    show(dialog);
    pf::ui::ListView* list = listOf(dialog);
    ASSERT_NE(list, nullptr);
    std::vector<int> tags;
    for (pf::ui::Widget* w : list->items()) tags.push_back(w->tag());
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
    // No check follows: the redraw just has to get through a list that has a gap in its types.
    dialog->redrawAllListItem();
}

}  // namespace

namespace {

TEST_F(GodAbilityTest, TheDialogOpensOnceItsTutorialStepHasStarted) {
    struct Case {
        TutorialManager::ExtraStatus step;
        bool opens;
    };
    for (const Case c : {Case{TutorialManager::NotStarted, false}, Case{TutorialManager::Doing, true},
                         Case{TutorialManager::Done, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        TutorialManager* guide = TutorialManager::getInstance();
        // The NotStarted case sets no step status of its own and relies on this reset. It comes
        // before the route and the status so that it cannot undo them.
        guide->debug_reset();
        guide->setCurrentRoute(TutorialManager::RouteEnd);
        if (c.step == TutorialManager::Doing) guide->setDoingExtraStatus(6);
        if (c.step == TutorialManager::Done) guide->setDoneExtraStatus(6);
        const int sounds = effectsPlayed("god.mp3");
        eden->onClickGod();
        seconds(0.5);
        const bool open =
            dynamic_cast<GodAbilityModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal)) != nullptr;
        EXPECT_EQ(open, c.opens);
        EXPECT_EQ(effectsPlayed("god.mp3") - sounds, c.opens ? 1 : 0);
        EXPECT_EQ(eden->getStatus(), c.opens ? EdenScene::kStatusGodAbility : EdenScene::kStatusIdle);
        // The cases share one scene. Without this the Done case would find the dialog left by the
        // Doing case and pass without opening its own.
        eden->getModalContainer()->removeChildren();
        eden->setStatus(EdenScene::kStatusIdle);
    }
}

}  // namespace
