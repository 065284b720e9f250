// The deck bar: long press and tap on a ball, drops onto balls, the gauges and the attack
// level-up through the bar.
#include "Battle/DeckCharaSelectNode.h"
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "deck/DeckFixture.h"
#include "ui/LoadingBar.h"

namespace deck_test {
namespace {

// The gauge node is used without a null check, so the slot must have one. The result is null when
// the inner child is not a LoadingBar.
pf::ui::LoadingBar* gaugeBar(DeckLayer* bar, int slot) {
    return dynamic_cast<pf::ui::LoadingBar*>(
        bar->childByName("skill_charge_" + std::to_string(slot))->childByName("loading_bar"));
}

TEST_F(DeckTest, HoldingABallShowsTheDetailOnTheEleventhFrameAndLiftingUsesNoSkill) {
    // Filled before the screen is entered so that a skill is ready. If lifting were handled as a
    // tap, the skill would have charge to start with and the last two checks would catch it.
    charge(a);
    enter();
    touch(0, 1, ballPoint(0));
    // Ten frames without the dialog and an eleventh with it pin the hold time from both sides, so
    // a threshold one frame shorter or longer fails.
    steps(10);
    EXPECT_EQ(bar()->childByName(DeckLayer::kDetailName), nullptr);
    steps(1);
    pf::Node* detail = bar()->childByName(DeckLayer::kDetailName);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->position(), pf::Point(320.f, 1300.f));
    touch(2, 1, ballPoint(0));
    steps(1);
    EXPECT_EQ(bar()->childByName(DeckLayer::kDetailName), nullptr);
    EXPECT_FALSE(UserDataManager::getInstance()->getCharaData(a).useSkill);
    EXPECT_GT(UserDataManager::getInstance()->getCharaData(a).currentSkillCharge, 0);
}

// Turns every callback into a string in the order received, so a test can compare a whole
// sequence, including an empty one, in one check. Tests keep it on the stack and hand the bar its
// address, so they clear the delegate before it goes out of scope.
class Recorder : public DeckLayerDelegate {
public:
    std::vector<std::string> calls;
    void onTapUseSkill_DeckLayerDelegate(int slot) override { calls.push_back("tap " + std::to_string(slot)); }
    void errorChangeDeckWithUsingSkill_DeckLayerDelegate() override { calls.push_back("refused"); }
    void onChangeDeckChara_DeckLayerDelegate() override { calls.push_back("changed"); }
    // The result is written into the text so that a paid level-up and a refused one cannot be
    // mistaken for each other.
    void onAttackLevelUp_DeckLayerDelegate(bool ok) override { calls.push_back(ok ? "levelup true" : "levelup false"); }
    void onTapSecret_DeckLayerDelegate() override { calls.push_back("secret"); }
};

TEST_F(DeckTest, ATapReachesTheDelegateOnlyInTheNormalState) {
    enter();
    Recorder recorder;
    bar()->setDelegate(&recorder);
    struct Case {
        DeckLayer::kStatus status;
        int slot;
        std::vector<std::string> calls;
    };
    // Slot 4 is empty in the fixture's deck, yet its tap is still expected: the bar reports the
    // slot and leaves the decision to the delegate. In the level-up and deck states the same touch
    // must report nothing.
    for (const Case& c : {Case{DeckLayer::kStatusNormal, 0, {"tap 0"}}, Case{DeckLayer::kStatusNormal, 4, {"tap 4"}},
                          Case{DeckLayer::kStatusLevelUp, 0, {}}, Case{DeckLayer::kStatusDeck, 0, {}}}) {
        // Packs both inputs into one number for the failure message; slot 4 in a status of value 2
        // would read 24.
        SCOPED_TRACE(c.slot + 10 * c.status);
        // One recorder serves all the cases, so calls from the previous case have to go first.
        recorder.calls.clear();
        bar()->setStatus(c.status);
        tapAt(ballPoint(c.slot));
        steps(1);
        EXPECT_EQ(recorder.calls, c.calls);
    }
    // The recorder is destroyed at the end of this test, while the bar belongs to the screen and
    // may live longer.
    bar()->setDelegate(nullptr);
}

TEST_F(DeckTest, DropsOntoBallsInTheDeckEditState) {
    struct Case {
        const char* name;
        bool onBall;
        bool targetUsesSkill;
        std::vector<int> deck;  // 1 stands for a, 2 for b
        std::vector<std::string> calls;
        int sounds;
    };
    // Life b already sits in slot 1, so dropping it on slot 0 must swap the two, giving (b, a),
    // and not put b in the deck twice. A refused drop and a miss both leave (a, b), but only the
    // refusal is reported to the delegate.
    for (const Case& c : {Case{"onto slot 0", true, false, {2, 1, 0, 0, 0}, {"changed"}, 1},
                          Case{"onto a life using its skill", true, true, {1, 2, 0, 0, 0}, {"refused"}, 0},
                          Case{"between balls", false, false, {1, 2, 0, 0, 0}, {}, 0}}) {
        SCOPED_TRACE(c.name);
        UserDataManager* user = UserDataManager::getInstance();
        // The user data is a singleton and the first case leaves the deck swapped, so each case
        // sets the starting deck again.
        user->setDeck(pf::ValueList{pf::Value(a), pf::Value(b), pf::Value(0), pf::Value(0), pf::Value(0)});
        // Life a is in slot 0, the ball the drop aims at, so its running skill is what blocks the
        // change.
        if (c.targetUsesSkill) user->useCharaSkill(a);
        enter();
        Recorder recorder;
        bar()->setDelegate(&recorder);
        bar()->showDeckCharaSelectNode(false, false);
        auto* list = dynamic_cast<DeckCharaSelectNode*>(bar()->getListContainer()->childByTag(DeckLayer::kListTag));
        ASSERT_NE(list, nullptr);
        // Cleared after the screen and the list are up, so the sound count below covers the drop
        // alone.
        pf::Trace::instance().clear();
        // The midpoint of two neighbouring balls, which must count as a hit on neither.
        const pf::Point between = (ballPoint(0) + ballPoint(1)) * 0.5f;
        // Calls the list's drop callback directly with a world position and the dragged id, so no
        // touch movement is played here.
        list->getOnDragEnd()(c.onBall ? ballPoint(0) : between, b);
        std::vector<int> deck;
        // Ids come from the player's owned list at run time, so they are mapped to 1 and 2 for
        // comparison with the table. An empty slot, or an id that is neither life, becomes 0.
        for (const pf::Value& v : user->getDeck()) deck.push_back(v.toInt() == a ? 1 : v.toInt() == b ? 2 : 0);
        EXPECT_EQ(deck, c.deck);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_EQ(count("sound.effect", "deck_drag.mp3"), c.sounds);
        // An accepted drop redraws the list once and plays one sound, so the sound count doubles
        // as the number of extra redraws: 2 in total after the swap, 1 after a refusal or a miss.
        EXPECT_EQ(list->getSelectedRedraws(), 1 + c.sounds);  // once on entry
        bar()->setDelegate(nullptr);
        // Undoes the running skill even in cases that started none, and the empty scene below
        // replaces the battle, so the next case enters from the same state.
        user->stopCharaSkill(a);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(DeckTest, GaugesShowChargeReadyMarkAndRunningSkill) {
    UserDataManager* user = UserDataManager::getInstance();
    const int need = user->getCharaData(b).needSkillCharge;
    // The percentages below are worked out from this value, so a change in the skill data stops
    // the test here and not at a puzzling gauge value.
    ASSERT_EQ(need, 20);
    // Life a is exactly full and life b one short, which puts the two sides of the ready mark next
    // to each other.
    user->setCharaSkillCharge(a, user->getCharaData(a).needSkillCharge);
    user->setCharaSkillCharge(b, 19);
    enter();
    pf::Node* gaugeA = bar()->childByName("skill_charge_0");
    EXPECT_TRUE(gaugeA->childByName("skill_ok")->isVisible());
    EXPECT_FALSE(gaugeA->childByName("loading_bar")->isVisible());
    EXPECT_TRUE(bar()->childByName("skill_ok_particle_0")->isVisible());
    EXPECT_FALSE(bar()->childByName("skill_charge_1")->childByName("skill_ok")->isVisible());
    // 19 of 20 charged is 95 percent.
    EXPECT_FLOAT_EQ(gaugeBar(bar(), 1)->percent(), 95.f);
    // Empty slots hide their gauge.
    EXPECT_FALSE(bar()->childByName("skill_charge_2")->childByName("bg")->isVisible());

    // While a skill runs, the same bar shows the ratio of the two values passed in, 3 / 10 or 30
    // percent, and changes its image.
    bar()->drawUseSkill(1, 3.f, 10.f);
    EXPECT_FLOAT_EQ(gaugeBar(bar(), 1)->percent(), 30.f);
    EXPECT_EQ(gaugeBar(bar(), 1)->imageName(), "play_skill_gauge_bar_on.png");
    // After the skill the bar is expected at 0, not back at the 95 percent shown before it
    // started.
    bar()->stopUseSkill(1);
    EXPECT_FLOAT_EQ(gaugeBar(bar(), 1)->percent(), 0.f);
    EXPECT_EQ(gaugeBar(bar(), 1)->imageName(), "play_skill_gauge_bar_off.png");
}

TEST_F(DeckTest, AttackLevelUpPaysExactlyThePriceAndRefusesAtTheMaximum) {
    UserDataManager* user = UserDataManager::getInstance();
    enter();
    Recorder recorder;
    bar()->setDelegate(&recorder);
    bar()->showLevelUpCharaSelectNode(false, false);
    PlayCharaSelectCellLayer* cell = PlayCharaSelectCellLayer::create();
    cell->setCharaId(a);
    const CharaData before = user->getCharaData(a);
    // The price depends on the current level and the grade, so it is read from the copy taken
    // before the level-up.
    const int price = AttackLevelDataManager::getInstance()
                          ->getData(before.attackLevel, cell->getGrade())
                          .getRequireLevelupCoin(cell->getGrade());
    ASSERT_GT(price, 0);
    // Holding exactly the price tests the boundary: the purchase must go through and leave 0.
    user->setCoin(price, false);
    EXPECT_TRUE(bar()->onClickLevelUp_BaseCharaSelectNodeDelegate(cell));
    EXPECT_EQ(user->getHasCoin(), 0);
    EXPECT_EQ(user->getCharaData(a).attackLevel, before.attackLevel + 1);

    user->setCoin(0, false);
    EXPECT_FALSE(bar()->onClickLevelUp_BaseCharaSelectNodeDelegate(cell));
    // Searches upwards for the first level that the table marks as the maximum for this life's
    // type. The limit of 500 keeps the loop finite when no level is marked, and the assert after
    // it turns that case into a failure.
    int level = 1;
    while (level < 500 && !AttackLevelDataManager::getInstance()
                               ->getData(level, cell->getGrade())
                               .isMax(static_cast<ConstEnum::CharaType>(before.charaType)))
        ++level;
    user->setCharaAttackLevel(a, level);
    ASSERT_LT(level, 500);
    // The purse is filled again so that this refusal is not simply the empty purse of the attempt
    // before. Neither the coins nor the level may change.
    user->setCoin(9000, false);
    EXPECT_FALSE(bar()->onClickLevelUp_BaseCharaSelectNodeDelegate(cell));
    EXPECT_EQ(user->getHasCoin(), 9000);
    EXPECT_EQ(user->getCharaData(a).attackLevel, level);
    // Refused attempts are reported as well, so three clicks give three calls: paid, no coins, at
    // the maximum.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"levelup true", "levelup false", "levelup false"}));
    bar()->setDelegate(nullptr);
}

}  // namespace
}  // namespace deck_test
