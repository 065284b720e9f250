// Levelling a life up in a garden machine: the choice from the list, the question, paying and
// the wait, the animation and the finish with its messages in order, and the tutorial's two
// machine routes.
#include <string>
#include <vector>

#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenCharaSelectModalLayer.h"
#include "Garden/GodLevelUpModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "base/Log.h"
#include "garden/GardenFixture.h"
#include "player_state/PlayerStateFixture.h"
#include "scene/SpriteFrames.h"
#include "store/KeyValueStore.h"
#include "tutorial/GuideReader.h"
#include "ui/BitmapText.h"

namespace {

using garden_test::GardenTest;

// The life that most tests level up. The record "ctd11" written in SetUp carries the same id, so
// the two must change together.
constexpr int kLife = 11;

// One life-level row; time in hours.
std::string levelRow(int level, double weight, double next, int apple, int diamond, double hours, int openSkill) {
    // std::to_string writes six decimals, so 1.25 becomes 1.250000, which is still a valid JSON
    // number.
    return "{\"level\":" + std::to_string(level) + ",\"weight\":" + std::to_string(weight) +
           ",\"levelup_weight\":" + std::to_string(next) +
           ",\"skill_level\":1,\"open_skill_level\":" + std::to_string(openSkill) +
           ",\"require_levelup_apple\":" + std::to_string(apple) +
           ",\"require_levelup_diamond\":" + std::to_string(diamond) +
           ",\"require_levelup_time\":" + std::to_string(hours) + "}";
}

// The open levels come in the order trainer, farm, fridge. A 0 there announces nothing: the row
// for level 2 has 2, 3 and 0, and its finish shows a machine message and a tree message but none
// for the fridge.
std::string godRow(int level, int maxCoin, int from, int require, int openTrainer, int openFarm, int openFridge) {
    return "{\"level\":" + std::to_string(level) + ",\"max_coin\":" + std::to_string(maxCoin) +
           ",\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,\"levelup_chara_level\":" + std::to_string(from) +
           ",\"require_levelup_chara_level\":" + std::to_string(require) +
           ",\"open_trainer_level\":" + std::to_string(openTrainer) +
           ",\"open_farm_level\":" + std::to_string(openFarm) + ",\"open_fridge_level\":" + std::to_string(openFridge) +
           "}";
}

// The helpers read the open dialogs straight from the node tree: the life list from the modal
// container, messages and the god dialog from the scene's own children. They skip dialogs that are
// closing, so a null result can also mean one still fading out.
class MachineLevelUpTest : public GardenTest {
protected:
    // The tables are written and the document cache cleared before the lives are added and the
    // scene entered, so that both work from these rows. A test that writes a table again has to
    // clear the cache again.
    void SetUp() override {
        GardenTest::SetUp();
        pf::SpriteFrames::instance().addSheet("images/common/common.plist");
        // Level 1 → 2 multiplies by 1.25 and waits 1.5 hours; level 2 opens skill level 2.
        player_test::writeTable(
            "cld", levelRow(1, 1.0, 1.25, 10, 0, 1.5, 0) + "," + levelRow(2, 1.25, 1.5, 20, 0, 2.0, 2) + "," +
                       levelRow(3, 1.5, 2.0, 30, 0, 3.0, 0) + "," + levelRow(4, 2.0, 2.0, 0, 0, 0, 0));
        // The first field is written here and the loops add the rest, each with its own leading
        // comma; the closing brace comes with the write.
        std::string attack = "{\"level\":1";
        for (int t = 1; t <= 3; ++t)
            attack += ",\"weight_" + std::to_string(t) + "\":1.0,\"level_up_value_" + std::to_string(t) + "\":0.5";
        for (int g = 1; g <= 7; ++g) attack += ",\"require_levelup_coin_" + std::to_string(g) + "\":10";
        player_test::writeTable("dla", attack + "}");
        // The first level-up of any life raises the god to level 2.
        player_test::writeTable("dog", godRow(1, 1000, 0, 1, 0, 0, 0) + "," + godRow(2, 40000, 1, 10, 2, 3, 0) + "," +
                                           godRow(3, 90000, 10, 0, 0, 0, 0));
        player_test::writeText("ctd11",
                               "{\"id\":11,\"name\":\"X\",\"gacha_type_id\":1,\"chara_type_id\":1,\"suicide_type\":1,"
                               "\"skill_type_id\":1,\"attribute_type_id\":1,\"attack\":100}");
        // The machine takes lives below level 3.
        player_test::writeTable("dlt",
                                "{\"level\":1,\"max_chara_level\":3,\"require_levelup_coin\":100,"
                                "\"require_levelup_apple\":10,\"require_levelup_time\":2}");
        BaseLoadDataManager::clearDocumentCache();
        for (int id : {kLife, 12}) user()->addHasCharaId(id, ConstEnum::CharaGrade(1));
        user()->reset();
        // Both lives are at level 1, which gives a total of 0 and god level 1. Life 11 reaching
        // level 2 makes the total 1, where god level 2 begins, so a test's first level-up brings
        // the god dialog too.
        user()->calcGodLevel();
        user()->setApple(100);
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
        // Emptied after entering, so that a test finds in the machines just what it puts there.
        for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) LevelUpDataManager::empty(slot);
        // Cleared last: several tests count the analytics events or read them by index, which
        // works only if nothing from the setup is left in the trace.
        pf::Trace::instance().clear();
    }
    // Drops the sheet loaded in SetUp, so that later tests do not find its frames in the shared
    // cache.
    void TearDown() override {
        pf::SpriteFrames::instance().removeAll();
        GardenTest::TearDown();
    }

    // Another child of the container may be a different modal, so type, tag and closing state are
    // all checked.
    EdenCharaSelectModalLayer* list() const {
        pf::Node* container = eden->getModalContainer();
        for (pf::Node* child : container->children())
            if (auto* l = dynamic_cast<EdenCharaSelectModalLayer*>(child))
                if (child->tag() == EdenScene::kTagCharaSelectModal && !l->isClosing()) return l;
        return nullptr;
    }
    // The open messages' texts, oldest first.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (pf::Node* c : eden->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c))
                if (!m->isClosing()) {
                    // A message without its panel still adds an entry, so the number of texts
                    // stays equal to the number of open messages.
                    pf::Node* box = m->getModalNode() ? m->getModalNode()->childByName("container") : nullptr;
                    out.push_back(box ? textOf(box->childByName("label")) : "<no panel>");
                }
        return out;
    }
    // Walks the children in the same order as messages(), so this is the message whose text comes
    // first there.
    SimpleModalLayer* message() const {
        for (pf::Node* c : eden->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c))
                if (!m->isClosing()) return m;
        return nullptr;
    }
    GodLevelUpModalLayer* godDialog() const {
        for (pf::Node* c : eden->children())
            if (auto* d = dynamic_cast<GodLevelUpModalLayer*>(c))
                if (!d->isClosing()) return d;
        return nullptr;
    }
    // The cast of a null node is null too, so a missing label gives "<no text>" instead of a
    // crash.
    static std::string bitmapText(pf::Node* node) {
        if (auto* t = dynamic_cast<pf::ui::BitmapText*>(node)) return t->string();
        return "<no text>";
    }
    // Taps OK on each message as it comes, noting the texts and the frames between them.
    std::vector<std::string> readMessages(std::vector<int>* gaps = nullptr) {
        // All 600 frames are run, ten seconds at 60 a second, even after the last known message,
        // so an unexpected late one is read as well. The counter restarts at each OK: a message
        // found after 12 further steps gives a gap of 12. The first message has no gap.
        std::vector<std::string> read;
        int since = 0;
        for (int frame = 0; frame < 600; ++frame) {
            if (SimpleModalLayer* m = message()) {
                read.push_back(messages().front());
                if (gaps != nullptr && read.size() > 1) gaps->push_back(since);
                m->onOk();
                since = 0;
            }
            steps(1);
            ++since;
        }
        return read;
    }
    // The status is set after start, so it is the one that holds whatever start sets. Nothing is
    // paid this way.
    void putInMachine(int slot, int status) {
        LevelUpDataManager::start(slot, kLife);
        LevelUpDataManager::setStatus(slot, static_cast<LevelUpDataConst::Status>(status));
    }
    int levelOf(int id) const { return user()->getCharaData(id).charaLevel; }

    EdenScene* eden = nullptr;
};

// The text for life 11 going from level 1 to 2: the multipliers 1.0 and 1.25 as percentages, and
// the attack of 100 times each.
const std::string kLifeMessage =
    "「X」の\n生命レベルがアップしました！\n\n攻撃倍率 100% ➡︎ 125%\n攻撃力 100 ➡︎ 125";

// The wait of 1.5 hours from the level 1 row has to appear as 1 hour 30 minutes. After No the
// machine is still empty and the 100 apples are untouched.
TEST_F(MachineLevelUpTest, TheQuestionNamesTheLifeItsMultiplierAttackAndWait) {
    eden->onTapLevelUpMachine(0);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusCharaSelect);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->z(), 5);
    // Calling the list's callback stands for a tap on the life's row.
    list()->getOnSelectedCell()(kLife);
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(
        questionText(asked[0]),
        "「X」を\n覚醒マシーンに入れます\nよろしいですか？\n\n攻撃倍率 100% ➡︎ 125%\n攻撃力 100 ➡︎ 125\n待ち時間 1時間 30分");
    // No only closes.
    asked[0]->onNegative();
    seconds(0.5);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Empty);
    EXPECT_EQ(user()->getHasApple(), 100);
}

// Cutting off the fraction would show 209% here. The question is opened directly for slot 0, with
// an empty last argument, so no list is needed.
TEST_F(MachineLevelUpTest, MultipliersAreShownRoundedNotTruncated) {
    // 2.1 × 100 is 209.99… in single precision.
    player_test::writeTable("cld", levelRow(1, 2.1, 2.2, 10, 0, 1.0, 0) + "," + levelRow(2, 2.2, 2.3, 0, 0, 0, 0));
    BaseLoadDataManager::clearDocumentCache();
    user()->reset();
    eden->showConfirmCharaToLevelUpMachine(0, kLife, {});
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 1u);
    // Just the multiplier part is searched for, as the rest of the text does not matter here; the
    // whole text is printed on failure.
    EXPECT_NE(questionText(asked[0]).find("攻撃倍率 210% ➡︎ 220%"), std::string::npos)
        << questionText(asked[0]);
}

// The level 1 row costs 10 apples, so 90 of 100 are left. No time is run after the answer, so the
// start time can be compared exactly, and list() is already null because it skips a closing list.
TEST_F(MachineLevelUpTest, YesPaysTheApplesAndStartsTheWait) {
    eden->onTapLevelUpMachine(0);
    list()->getOnSelectedCell()(kLife);
    questions(eden)[0]->onPositive();
    EXPECT_EQ(user()->getHasApple(), 90);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Working);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(0), kLife);
    EXPECT_TRUE(user()->getCharaData(kLife).doingLevelUp);
    EXPECT_EQ(user()->getCharaData(kLife).startTimeLevelUp, now());
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(effectsPlayed("deck_drag.mp3"), 1);
}

// Both questions are open before either is answered, so the second Yes reaches a machine that is
// already working. Paying twice would leave 80 apples.
TEST_F(MachineLevelUpTest, TwoAnswersOrTwoRowTapsPutOneLifeInAndPayOnce) {
    eden->onTapLevelUpMachine(0);
    EdenCharaSelectModalLayer* shown = list();
    // The reference keeps the list alive after the first answer closes it, so that its callback
    // can still be called below.
    pf::Ref<EdenCharaSelectModalLayer> keep(shown);
    shown->getOnSelectedCell()(kLife);
    shown->getOnSelectedCell()(kLife);
    auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 2u);
    asked[0]->onPositive();
    asked[1]->onPositive();
    // The list is hiding now: its rows do nothing.
    shown->getOnSelectedCell()(12);
    EXPECT_TRUE(questions(eden).empty());
    seconds(0.5);
    EXPECT_EQ(user()->getHasApple(), 90);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(0), kLife);
    EXPECT_FALSE(user()->getCharaData(12).doingLevelUp);
}

// With 5 apples of the 10 needed, Yes leads to a top-up question instead of a start. Two of these
// are open at once, and the second must find the machine already working.
TEST_F(MachineLevelUpTest, TwoTopUpAnswersTakeTheCrystalsOnce) {
    user()->setApple(5);
    user()->setCrystal(100, false);
    eden->onTapLevelUpMachine(0);
    list()->getOnSelectedCell()(kLife);
    list()->getOnSelectedCell()(kLife);
    for (SimpleConfirmModalLayer* q : questions(eden)) q->onPositive();
    // Each answer asked for the apples short.
    const auto topUps = questions(eden);
    ASSERT_EQ(topUps.size(), 2u);
    const int crystals = user()->getHasCrystal();
    topUps[0]->onPositive();
    // The price is measured, not fixed. It has to be above 0, or the comparison after the second
    // answer would hold even if nothing were ever taken.
    const int paid = crystals - user()->getHasCrystal();
    EXPECT_GT(paid, 0);
    topUps[1]->onPositive();
    EXPECT_EQ(user()->getHasCrystal(), crystals - paid);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Working);
    EXPECT_EQ(traced("analytics.event").size(), 1u);  // one "不足補填"
}

TEST_F(MachineLevelUpTest, ALifeAtTheMachinesLimitIsRefusedAndTheListStays) {
    user()->setCharaLevel(kLife, 3);  // the machine's row allows levels below 3
    eden->onTapLevelUpMachine(0);
    list()->getOnSelectedCell()(kLife);
    EXPECT_EQ(errorShown(eden), "覚醒マシーンのレベルが足りません");
    EXPECT_TRUE(questions(eden).empty());
    EXPECT_NE(list(), nullptr);
}

// The two cases use the same life one after the other: 1 to 2 moves the god from level 1 to 2,
// while 2 to 3 makes the total 2, still within god level 2. The skill level comes from the row of
// the level being left, so leaving level 1 (0) shows no skill message and leaving level 2 shows
// skill level 2.
TEST_F(MachineLevelUpTest, TheFinishShowsItsMessagesInOrderWithAndWithoutAGodLevelUp) {
    struct Case {
        std::string name;
        int levelBefore;
        bool godDialog;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"god level up",
         1,
         true,
         {"最大所持ソウルが\n\n40,000\n\nになりました！",
          "覚醒マシーンレベルを\n\n2\n\nまで上げられるようになりました！",
          "知恵の樹レベルを\n\n3\n\nまで上げられるようになりました！", kLifeMessage}},
        {"same god level",
         2,
         false,
         {"「X」の\n生命レベルがアップしました！\n\n攻撃倍率 125% ➡︎ 150%\n攻撃力 125 ➡︎ 150",
          "「X」の\nスキルレベルが\n\n2\n\nになりました！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->setCharaLevel(kLife, c.levelBefore);
        // Brings the god level in line with the level just set, so that the finish compares
        // against the right starting point.
        user()->calcGodLevel();
        putInMachine(0, LevelUpDataConst::Done);
        // Starts the sound counts at zero for each case, so they can be compared without a
        // difference.
        pf::Audio::instance().reset();
        eden->onTapLevelUpMachine(0);
        EXPECT_EQ(effectsPlayed("chara_levelup.mp3"), 1);
        EXPECT_NE(eden->getCurrentBlackClipping(), nullptr);
        // Together with the 0.1 seconds below this pins the end of the animation between 1.25 and
        // 1.35 seconds. The level is raised at that end and not at the tap.
        seconds(1.25);
        EXPECT_EQ(levelOf(kLife), c.levelBefore);  // still flying
        seconds(0.1);
        EXPECT_EQ(eden->getCurrentBlackClipping(), nullptr);
        EXPECT_EQ(levelOf(kLife), c.levelBefore + 1);
        EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Empty);
        EXPECT_FALSE(user()->getCharaData(kLife).doingLevelUp);
        if (c.godDialog) {
            // The messages wait for this dialog's OK, so none may be open yet.
            GodLevelUpModalLayer* god = godDialog();
            ASSERT_NE(god, nullptr);
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(bitmapText(god->getModalNode()->childByName("level")), "2");
            EXPECT_EQ(bitmapText(god->getModalNode()->childByName("before_level")), "1");
            EXPECT_EQ(effectsPlayed("modal.mp3"), 1);
            god->onOk();
        } else {
            EXPECT_EQ(godDialog(), nullptr);
        }
        std::vector<int> gaps;
        EXPECT_EQ(readMessages(&gaps), c.texts);
        for (int gap : gaps) EXPECT_EQ(gap, 12);  // 0.2 s after the previous OK
    }
}

// A cover folder with an unreadable particle file becomes the resource root, and the real root is
// added as a search path so that other files are still found. The end of the animation must not
// depend on the particle having loaded.
TEST_F(MachineLevelUpTest, WithoutItsParticleFileTheAnimationStillEndsOnTime) {
    const std::string root = pf::Files::instance().resourceRoot();
    const std::vector<std::string> paths = pf::Files::instance().searchPaths();
    const std::string cover = pf::Files::instance().writablePath() + "cover_root/";
    pf::Files::instance().makeDirectory(cover + "particle");
    ASSERT_TRUE(pf::Files::instance().writeText(cover + "particle/levelup_chara_finish.plist", "not a plist"));
    pf::Files::instance().setResourceRoot(cover);
    pf::Files::instance().clearSearchPaths();
    pf::Files::instance().addSearchPath(root);
    for (const std::string& p : paths) pf::Files::instance().addSearchPath(p);

    putInMachine(0, LevelUpDataConst::Done);
    eden->onTapLevelUpMachine(0);
    seconds(1.35);
    // Root and search paths are put back before the checks, so that a failing check cannot leave
    // the cover folder in use for later tests.
    pf::Files::instance().setResourceRoot(root);
    pf::Files::instance().clearSearchPaths();
    for (const std::string& p : paths) pf::Files::instance().addSearchPath(p);
    EXPECT_EQ(eden->getCurrentBlackClipping(), nullptr);
    EXPECT_EQ(levelOf(kLife), 2);
    EXPECT_NE(godDialog(), nullptr);
}

// At level 2 this life alone gives a total of 1, so the god is already at level 2 and stays there
// at a total of 2. The multipliers come from the level table and are right; the name is empty and
// the attack 0, as there is no record to take them from.
TEST_F(MachineLevelUpTest, ALifeWithoutATableRecordStillLevels) {
    // An owned life that no table (written or shipped) describes.
    const int unknown = 777;
    user()->addHasCharaId(unknown, ConstEnum::CharaGrade(1));
    user()->setCharaLevel(unknown, 2);  // no god level change
    user()->calcGodLevel();
    ASSERT_FALSE(user()->getCharaData(unknown).isNull());
    LevelUpDataManager::start(0, unknown);
    LevelUpDataManager::setStatus(0, LevelUpDataConst::Done);
    eden->onTapLevelUpMachine(0);
    seconds(1.4);
    EXPECT_EQ(levelOf(unknown), 3);
    EXPECT_EQ(
        readMessages(),
        (std::vector<std::string>{
            "「」の\n生命レベルがアップしました！\n\n攻撃倍率 125% ➡︎ 150%\n攻撃力 0 ➡︎ 0",
            "「」の\nスキルレベルが\n\n2\n\nになりました！"}));
}

TEST_F(MachineLevelUpTest, AMachineHoldingALifeNotOwnedIsEmptiedAndLogged) {
    // The id is written straight into the slot, as no owned life stands behind it.
    LevelUpDataManager::setLevelUpChara(0, 999);
    LevelUpDataManager::setStatus(0, LevelUpDataConst::Done);
    // Has to exist before the tap, since it is the log of the finish that is checked.
    pf::LogCapture log;
    eden->onTapLevelUpMachine(0);
    seconds(1.5);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Empty);
    EXPECT_TRUE(log.contains("999"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(eden->getCurrentBlackClipping(), nullptr);
    EXPECT_TRUE(traced("analytics.event").empty());
}

// The events are checked by position: the shortening is recorded first and the level-up after the
// animation.
TEST_F(MachineLevelUpTest, AWorkingMachineIsShortenedWithCrystals) {
    user()->setCrystal(100, false);
    putInMachine(0, LevelUpDataConst::Working);
    eden->onTapLevelUpMachine(0);
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 1u);
    asked[0]->onPositive();
    const int left = user()->getHasCrystal();
    EXPECT_LT(left, 100);
    // The crystals and the wait's end are saved before the animation: a game stopped during
    // it finds the machine done, not working again with the crystals gone.
    pf::KeyValueStore::instance().reopen();
    EXPECT_EQ(user()->getHasCrystal(), left);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Done);
    seconds(1.4);
    EXPECT_EQ(levelOf(kLife), 2);
    const std::vector<std::string> events = traced("analytics.event");
    ASSERT_GE(events.size(), 2u);
    EXPECT_NE(events[0].find("時短"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("生命Lvアップ"), std::string::npos) << events[1];
}

// Two taps on the working machine open two questions. When the second is answered the wait is
// already over, so nothing more is taken. The count is checked again after the animation to catch
// a late payment, and level 2 shows the life was raised once.
TEST_F(MachineLevelUpTest, TwoShorteningAnswersTakeTheCrystalsOnce) {
    user()->setCrystal(100, false);
    putInMachine(0, LevelUpDataConst::Working);
    eden->onTapLevelUpMachine(0);
    eden->onTapLevelUpMachine(0);
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 2u);
    asked[0]->onPositive();
    const int left = user()->getHasCrystal();
    EXPECT_LT(left, 100);
    asked[1]->onPositive();
    EXPECT_EQ(user()->getHasCrystal(), left);
    seconds(1.4);
    EXPECT_EQ(user()->getHasCrystal(), left);
    EXPECT_EQ(levelOf(kLife), 2);
}

// ---- the tutorial's machine routes ----

TEST_F(MachineLevelUpTest, RouteNinePutsTheChosenLifeInWithoutPaying) {
    TutorialManager::getInstance()->setCurrentRoute(9);
    eden->changeCurrentTutorial(9);
    eden->onTapLevelUpMachine(0);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    seconds(0.25);
    EXPECT_EQ(tutorial_test::readGuide(eden), (std::vector<std::string>{
                                                  "生命の一覧が出てきましたねぇ",
                                                  "ここから強化する生命を選択すると\n覚醒マシーンに生命が入りますよぉ",
                                                  "とにかくどれか選んでみてください～",
                                              }));
    EXPECT_NE(eden->childByName("tutorial_arrow"), nullptr);
    list()->getOnSelectedCell()(kLife);
    questions(eden)[0]->onPositive();
    EXPECT_EQ(user()->getHasApple(), 100);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Working);
    EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), 10);
    EXPECT_EQ(eden->childByName("tutorial_arrow"), nullptr);
}

// On this route a tap on the working machine goes straight to the animation, with no question to
// answer.
TEST_F(MachineLevelUpTest, RouteTenFinishesOnceEvenWhenTheMachineIsTappedBetweenMessages) {
    TutorialManager::getInstance()->setCurrentRoute(10);
    TutorialManager::getInstance()->setCurrentRoute(10);
    eden->changeCurrentTutorial(10);
    putInMachine(0, LevelUpDataConst::Working);
    eden->onTapLevelUpMachine(0);
    seconds(1.4);
    EXPECT_EQ(levelOf(kLife), 2);
    ASSERT_NE(godDialog(), nullptr);
    godDialog()->onOk();
    ASSERT_NE(message(), nullptr);
    message()->onOk();
    // In the gap before the next message the machine, now empty, is tapped again.
    steps(3);
    ASSERT_EQ(message(), nullptr);
    eden->onTapLevelUpMachine(0);
    seconds(1.5);
    EXPECT_EQ(levelOf(kLife), 2);
    EXPECT_EQ(godDialog(), nullptr);
    // getInt returns the given default of -7 when the key is absent, so this shows that no level
    // was saved for a life with id -1.
    EXPECT_EQ(pf::KeyValueStore::instance().getInt("chara_level_-1", -7), -7);
    // One of the four messages was closed above, so three are left, and the second tap has added
    // none. The route moves on to 11 once they are read.
    const std::vector<std::string> rest = readMessages();
    EXPECT_EQ(rest,
              (std::vector<std::string>{"覚醒マシーンレベルを\n\n2\n\nまで上げられるようになりました！",
                                        "知恵の樹レベルを\n\n3\n\nまで上げられるようになりました！", kLifeMessage}));
    EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), 11);
}

// All extra steps but 11 are marked done, so that no other step can start in its place. The guide
// is read after the four messages, and step 11 counts as done by then.
TEST_F(MachineLevelUpTest, TheGodLevelStepFollowsTheMessagesOnce) {
    TutorialManager::getInstance()->debug_reset();
    TutorialManager::getInstance()->setCurrentRoute(16);
    for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra)
        if (extra != 11) TutorialManager::getInstance()->setDoneExtraStatus(extra);
    putInMachine(0, LevelUpDataConst::Done);
    eden->onTapLevelUpMachine(0);
    seconds(1.4);
    godDialog()->onOk();
    EXPECT_EQ(readMessages().size(), 4u);
    EXPECT_EQ(tutorial_test::readGuide(eden).front(), "おや？神レベルが上がったみたいですねぇ");
    EXPECT_TRUE(TutorialManager::getInstance()->doneExtraStatus(11));
}

}  // namespace
