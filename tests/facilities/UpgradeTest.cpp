// Upgrading a garden facility: the panel by state, paying once to start a construction, and
// completing it from the field.
#include <cstdio>
#include <string>
#include <vector>

#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/EdenLevelUpNode.h"
#include "garden/GardenFixture.h"
#include "ui/Button.h"

namespace {

using garden_test::GardenTest;

// These tests run against one garden scene, entered afresh in SetUp and kept in eden, and drive it
// by calling its tap handlers and the panel's buttons directly. Helpers read the open panel by
// node name, so an assertion compares what is shown with the user data behind it. The tests that
// spend money act twice in a row and check that the second action changes nothing. panel() looks
// the modal up by tag on each call and gives null once it has left the container.
class UpgradeTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
    }
    EdenLevelUpModalLayer* panel() const {
        return dynamic_cast<EdenLevelUpModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal));
    }
    // Follows a slash-separated path of node names, one childByName per segment, so
    // "btn/text_coin" takes two lookups. A missing node ends the walk and textOf gets null.
    static std::string text(pf::Node* root, const std::string& path) {
        pf::Node* node = root;
        size_t from = 0;
        while (node != nullptr && from <= path.size()) {
            const size_t slash = path.find('/', from);
            node = node->childByName(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return textOf(node);
    }
    // Gives the colour as six lowercase hex digits, so (255, 44, 44) becomes "ff2c2c". A missing
    // node or one of another type gives "<no text>", which matches no expected colour and fails
    // the comparison instead of crashing.
    static std::string colourOf(pf::Node* node) {
        auto* t = dynamic_cast<pf::ui::Text*>(node);
        if (t == nullptr) return "<no text>";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", t->textColor().r, t->textColor().g, t->textColor().b);
        return buf;
    }
    // The result follows the order of the name list below, not the order of children, so expected
    // lists must be written in that order: {"btn_complate", "doing"}.
    static std::vector<std::string> shownButtons(pf::Node* p) {
        std::vector<std::string> out;
        for (const char* name : {"btn", "btn_lock", "btn_complate", "btn_max", "doing"})
            if (pf::Node* n = p->childByName(name); n != nullptr && n->isVisible()) out.push_back(name);
        return out;
    }
    EdenScene* eden = nullptr;
};

TEST_F(UpgradeTest, ThePanelShowsTheFacilityByState) {
    struct Case {
        const char* name;
        int coins, apples;
        bool building;
        std::vector<std::string> shown;
        std::string coinColour, appleColour;
    };
    // The price is 100 coins and 10 apples, so each short case misses it by exactly one. Only the
    // label of the short currency turns red, and btn stays shown even when the user can't pay.
    const std::vector<Case> cases = {
        {"enough", 100, 10, false, {"btn"}, "ffffff", "ffffff"},
        {"one apple short", 100, 9, false, {"btn"}, "ffffff", "ff2c2c"},
        {"one coin short", 99, 10, false, {"btn"}, "ff2c2c", "ffffff"},
        {"building", 100, 10, true, {"btn_complate", "doing"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->setCoin(c.coins, false);
        user()->setApple(c.apples);
        // The building case comes last because it changes the construction state, while every case
        // expects the panel to show level 1 going to 2.
        if (c.building) user()->setConstructionFridge();
        eden->showFridgeLevelUpModal();
        seconds(0.5);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(eden->getStatus(), EdenScene::kStatusLevelUp);
        EdenLevelUpNode* p = panel()->getPanel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(shownButtons(p), c.shown);
        EXPECT_EQ(text(p, "bg/title/text"), "食料庫拡張");
        EXPECT_EQ(text(p, "text_level"), "食料庫LV");
        EXPECT_EQ(text(p, "text_value"), "保管できる数");
        EXPECT_EQ(text(p, "btn/text_title"), "食料庫LVアップ");
        EXPECT_EQ(text(p, "text_level_before"), "1");
        EXPECT_EQ(text(p, "text_value_before"), "500");
        EXPECT_EQ(text(p, "text_level_after"), "2");
        // The building case leaves its colours empty and must skip the price checks.
        if (!c.building) {
            EXPECT_EQ(text(p, "btn/text_coin"), "100");
            EXPECT_EQ(text(p, "btn/text_apple"), "10");
            EXPECT_EQ(colourOf(p->childByName("btn")->childByName("text_coin")), c.coinColour);
            EXPECT_EQ(colourOf(p->childByName("btn")->childByName("text_apple")), c.appleColour);
        }
        // The same scene serves all cases, so the panel has to be gone before the next one opens.
        // The half second lets the closing finish.
        eden->onClickClose(nullptr);
        seconds(0.5);
        EXPECT_EQ(panel(), nullptr);
        if (c.building) user()->complateConstructionFridge();
    }
}

TEST_F(UpgradeTest, TheLastLevelShowsDashesAndNoPrice) {
    // Brings the farm to level 2 through the construction steps: start, mark as complete, then
    // confirm with a tap in the garden. The assertion on the level stops the test if any step
    // failed to take.
    user()->setConstructionFarm();
    user()->setComplateConstructionFarm();
    eden->onTapConstructionFarmAngel();
    ASSERT_EQ(user()->getFarmLevel(), 2);
    eden->showFarmLevelUpModal();
    seconds(0.5);
    ASSERT_NE(panel(), nullptr);
    EdenLevelUpNode* p = panel()->getPanel();
    EXPECT_EQ(shownButtons(p), std::vector<std::string>{"btn_max"});
    EXPECT_EQ(text(p, "text_level_after"), "-");
    EXPECT_EQ(text(p, "text_value_after"), "-");
    EXPECT_EQ(text(p, "btn/text_apple"), "-");
    EXPECT_EQ(text(p, "bg/title/text"), "知恵の樹の強化");
    // The hidden btn must be disabled as well, since btn_max is what shows at the last level.
    EXPECT_FALSE(dynamic_cast<pf::ui::Widget*>(p->childByName("btn"))->isEnabled());
}

TEST_F(UpgradeTest, TwoQuickTapsPayOnceAndTheBuildIsConfirmedFromTheField) {
    // Enough for three payments, so a second payment would go through if it were tried. One leaves
    // 300 - 100 = 200 coins and 30 - 10 = 20 apples; two would leave 100 and 10.
    user()->setCoin(300, false);
    user()->setApple(30);
    eden->onTapFridge();
    seconds(0.5);
    ASSERT_NE(panel(), nullptr);
    EdenLevelUpNode* p = panel()->getPanel();
    p->onClickLevelUp(nullptr);
    const int64_t started = user()->getStartTimeConstructionFridge();
    // Moves the clock between the taps so that a construction started again could show up as a
    // changed start time.
    advanceClock(0.2);
    p->onClickLevelUp(nullptr);
    EXPECT_EQ(user()->getHasCoin(), 200);
    EXPECT_EQ(user()->getHasApple(), 20);
    EXPECT_EQ(user()->getConstructionStatusFridge(), 1);
    EXPECT_EQ(user()->getStartTimeConstructionFridge(), started);
    // The scene is idle again at once, while the panel needs the next half second to leave.
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    seconds(0.5);
    EXPECT_EQ(panel(), nullptr);

    // Passes the building time. The status then goes from 1, under construction, to 2, finished
    // but waiting for a tap.
    advanceClock(3 * 3600);
    seconds(1.2);
    EXPECT_EQ(user()->getConstructionStatusFridge(), 2);
    // Counting from here keeps sounds played earlier in the test out of the check.
    const int levelUps = effectsPlayed("levelup.mp3");
    // The tap that opened the panel at status 0 now confirms the build: the level rises, status
    // and start time return to 0, and no panel opens.
    eden->onTapFridge();
    EXPECT_EQ(user()->getFridgeLevel(), 2);
    EXPECT_EQ(user()->getConstructionStatusFridge(), 0);
    EXPECT_EQ(user()->getStartTimeConstructionFridge(), 0);
    EXPECT_EQ(effectsPlayed("levelup.mp3"), levelUps + 1);
    EXPECT_EQ(panel(), nullptr);
    const std::vector<std::string> events = traced("analytics.event");
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("食料庫Lvアップ"), std::string::npos) << events.back();
    EXPECT_NE(events.back().find("Lv2"), std::string::npos) << events.back();
}

TEST_F(UpgradeTest, TwoTopUpQuestionsAnsweredPayOnce) {
    // Coins short: each tap asks to top up with crystals; answering both pays once.
    user()->setCoin(0, false);
    user()->setApple(30);
    user()->setCrystal(100, false);
    eden->onTapFridge();
    seconds(0.5);
    ASSERT_NE(panel(), nullptr);
    EdenLevelUpNode* p = panel()->getPanel();
    // Both questions are opened before either is answered, so the second is still pending when the
    // first has already paid.
    p->onClickLevelUp(nullptr);
    p->onClickLevelUp(nullptr);
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 2u);
    asked[0]->onPositive();
    // Taken after the first answer, as the baseline that the second must leave untouched. The
    // exact crystal price isn't checked, only that some were taken.
    const int crystals = user()->getHasCrystal();
    const int apples = user()->getHasApple();
    EXPECT_LT(crystals, 100);
    asked[1]->onPositive();
    EXPECT_EQ(user()->getHasCrystal(), crystals);
    EXPECT_EQ(user()->getHasApple(), apples);
    EXPECT_EQ(user()->getConstructionStatusFridge(), 1);
}

TEST_F(UpgradeTest, TwoShorteningAnswersTakeTheCrystalsOnce) {
    user()->setCrystal(100, false);
    // With a construction running, a tap on the fridge asks about shortening it instead of opening
    // the panel, so two taps give two questions.
    user()->setConstructionFridge();
    eden->onTapFridge();
    eden->onTapFridge();
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 2u);
    asked[0]->onPositive();
    const int left = user()->getHasCrystal();
    EXPECT_LT(left, 100);
    // The first answer finishes the construction at once, without waiting for a tap to confirm it.
    EXPECT_EQ(user()->getFridgeLevel(), 2);
    asked[1]->onPositive();
    EXPECT_EQ(user()->getHasCrystal(), left);
    // A second answer that still counted would take more crystals or raise the level again.
    EXPECT_EQ(user()->getFridgeLevel(), 2);
}

}  // namespace
