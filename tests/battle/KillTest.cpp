// Kills: the player's progress, coins and their cap, diamonds, the story banners and where
// the clear of a sin's boss leads.
#include "Battle/ClearModalLayer.h"
#include "Framework/CoinNode.h"
#include "Manager/BattleKillRule.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/StoryDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "store/KeyValueStore.h"
#include "time/Random.h"

namespace battle_test {
namespace {

class KillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        deckOf(firstLife(), firstLife());
        rows_.assign(5, StageRow());
        for (int i = 0; i < 5; ++i) {
            rows_[i].id = i + 1;
            rows_[i].bossHp = "1";
        }
    }
    PlayScene* start(int subStage, int count, int tsumi = 1) {
        writeStage(tsumi, rows_);
        place(tsumi, subStage, count, tsumi);
        return enter(15);
    }
    // The boss of this place, from its button.
    PlayScene* startBoss(int subStage, int tsumi = 1) {
        UserDataManager::getInstance()->setAlreadyShowBossAppearModal(tsumi);
        PlayScene* play = start(subStage, subStage * 10, tsumi);
        play->onClickBoss(nullptr);
        seconds(2.0);
        return play;
    }
    // Fires one standing life and waits for its ball to land.
    void kill() {
        for (CharaNode* life : screen()->getFieldCharas()) {
            if (life->getDeath() || life->scale() < 1.f) continue;
            tapAt(
                screen()->getCharaContainer()->toWorldSpace(pf::Point(life->position().x, life->position().y + 30.f)));
            break;
        }
        seconds(1.1);
    }
    ClearModalLayer* clear() const {
        for (pf::Node* c : screen()->children())
            if (auto* d = dynamic_cast<ClearModalLayer*>(c)) return d;
        return nullptr;
    }
    std::vector<StageRow> rows_;
};

TEST_F(KillTest, ProgressMovesByTheKindOfEnemyBeaten) {
    UserDataManager* user = UserDataManager::getInstance();
    struct Case {
        const char* what;
        int sub, count;
        bool boss;
        int subAfter, countAfter;
        int tsumiAfter;
    };
    for (const Case c :
         {Case{"ordinary", 1, 3, false, 1, 4, 1}, Case{"mid-boss", 2, 20, true, 3, 21, 1},
          Case{"sin's boss", 5, 50, true, 5, 50, 0}, Case{"while the boss is lost", 2, 20, false, 2, 20, 1}}) {
        SCOPED_TRACE(c.what);
        PlayScene* play = c.boss ? startBoss(c.sub) : start(c.sub, c.count);
        kill();
        EXPECT_EQ(count("battle.kill", ""), 1);
        EXPECT_EQ(user->getCurrentSubStageId(), c.subAfter);
        EXPECT_EQ(user->getCurrentEnemyCountInStage(), c.countAfter);
        EXPECT_EQ(static_cast<int>(user->getCurrentTsumi()), c.tsumiAfter);
        if (c.tsumiAfter == 0) {
            EXPECT_TRUE(user->isClearTsumi(ConstEnum::Tsumi(1)));
        }
        (void)play;
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
        pf::Trace::instance().clear();
    }
}

TEST_F(KillTest, TheTenthKillWhileTheBossIsLostRaisesTheBalloonOnce) {
    PlayScene* play = start(1, 10);
    pf::Node* balloon = play->childByName("fukidashi_boss");
    for (int i = 0; i < 10; ++i) {
        kill();
        seconds(0.3);
        EXPECT_EQ(play->getLostBossKillCount(), i + 1);
        // The balloon rests at 840 for the first nine kills and stands at 540 after the tenth.
        EXPECT_FLOAT_EQ(balloon->position().x, i < 9 ? 840.f : 540.f) << i;
    }
    // Ten kills have not moved the place, because the boss at 10 is still unbeaten. Going to the
    // boss sends the balloon back to 840.
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyCountInStage(), 10);
    play->onClickBoss(nullptr);
    seconds(0.3);
    EXPECT_FLOAT_EQ(balloon->position().x, 840.f);
}

TEST_F(KillTest, CoinsAboveTheCapAreLostWithTheCapErrorAndTheAnimationAnyway) {
    UserDataManager* user = UserDataManager::getInstance();
    // The player starts exactly at the cap, so the whole reward is too much and the number of
    // coins must not change.
    user->setCoin(user->getMaxCoin(), false);
    PlayScene* play = start(1, 3);
    tapAt(cellPoint(4, 0));
    seconds(1.05);
    EXPECT_EQ(user->getHasCoin(), user->getMaxCoin());
    EXPECT_EQ(effects("alert.mp3"), 1);
    int coins = 0;
    // Adding the bool counts the children that are coins. They are counted soon after the ball
    // lands, while they are still in the container.
    for (pf::Node* c : play->getEnemyContainer()->children()) coins += dynamic_cast<CoinNode*>(c) != nullptr;
    EXPECT_EQ(coins, 4);
}

TEST_F(KillTest, DiamondsDropByRateAndGrowWithGodAbilitySix) {
    struct Case {
        int drop;
        float rate;
        int level;
        int gained;
    };
    // A drop of 3 gives 6 at level 3 and 9 at level 5. A rate above 100 still pays the drop once,
    // and a drop of -2 pays nothing instead of taking diamonds away.
    for (const Case c : {Case{3, 100.f, 0, 3}, Case{3, 100.f, 3, 6}, Case{3, 100.f, 5, 9}, Case{3, 0.f, 0, 0},
                         Case{3, 150.f, 0, 3}, Case{-2, 100.f, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.drop << " " << c.rate << " " << c.level);
        rows_[0].item = c.drop;
        rows_[0].rate = c.rate;
        GodDataManager::getInstance()->setAbilityLevel(ConstEnum::GodAbilityType(6), c.level);
        UserDataManager* user = UserDataManager::getInstance();
        // The player keeps what earlier cases paid, so the gain is measured against this number.
        const int before = user->getHasDiamond();
        start(1, 3);
        kill();
        seconds(1.0);
        EXPECT_EQ(user->getHasDiamond() - before, c.gained);
        EXPECT_EQ(count("battle.kill", "diamonds=" + std::to_string(c.gained)), 1);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
        pf::Trace::instance().clear();
    }
}

TEST_F(KillTest, TheDiamondsOfAKillAreSavedWithItSoLeavingDuringTheDeathKeepsThem) {
    rows_[0].item = 3;
    rows_[0].rate = 100.f;
    UserDataManager* user = UserDataManager::getInstance();
    const int before = user->getHasDiamond();
    PlayScene* play = start(1, 3);
    tapAt(cellPoint(4, 0));
    seconds(1.05);
    ASSERT_EQ(play->getEnemyChangeState(), 2);
    ASSERT_EQ(effects("coin.mp3"), 1) << "the diamond has not flown yet";
    pf::Stage::instance().replaceScene(pf::Scene::create());
    steps(2);
    EXPECT_EQ(user->getHasDiamond(), before + 3);
    int killSaves = 0;
    for (const std::string& saved : texts("kv.flush")) {
        killSaves += saved.find("current_enemy_count_in_stage=4") != std::string::npos &&
                     saved.find("has_diamond=" + std::to_string(before + 3)) != std::string::npos;
    }
    EXPECT_EQ(killSaves, 1);
}

TEST_F(KillTest, TheDiamondDrawRunsOverZeroToOneHundred) {
    struct Case {
        uint32_t draw;
        float rate;
        int diamonds;
    };
    for (const Case c : {Case{0xFFFFFFFFu, 100.f, 2}, Case{0u, 100.f, 2}, Case{0u, 0.f, 0}, Case{0x01000000u, 0.5f, 2},
                         Case{0x02000000u, 0.5f, 0}, Case{0xFFFFFFFFu, 150.f, 2}, Case{0u, -5.f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.draw << " " << c.rate);
        pf::Random::system().script({c.draw});
        EXPECT_EQ(BattleKillRule::diamonds(2, c.rate, PlayScene::diamondRoll()), c.diamonds);
    }
}

TEST_F(KillTest, TheNextStoryBannerCountsTheEnemiesLeft) {
    struct Case {
        int rows;
        int next;
        const char* text;
    };
    for (const Case c :
         {Case{5, 4, "次のストーリーまであと20体"}, Case{4, 4, "次のストーリーまであと30体"}, Case{5, 9, nullptr}}) {
        SCOPED_TRACE(c.next);
        rows_.assign(c.rows, StageRow());
        for (int i = 0; i < c.rows; ++i) {
            rows_[i].id = i + 1;
            rows_[i].bossHp = "1";
        }
        rows_[0].nextStory = c.next;
        if (c.next <= c.rows) rows_[c.next - 1].storyId = 10;
        startBoss(1);
        kill();
        seconds(1.5);
        // A next-story sub-stage the table lacks has no story and no banner.
        EXPECT_EQ(count("battle.info", c.text != nullptr ? c.text : "次のストーリー"), c.text != nullptr ? 1 : 0);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
        pf::Trace::instance().clear();
    }
}

TEST_F(KillTest, AMidBossBeforeAnUnreadStoryShowsTheClearThenTheStory) {
    // Index 2 is sub-stage 3, the one entered after the boss of sub-stage 2 is beaten.
    rows_[2].storyId = 7;
    UserDataManager::getInstance()->setIsStorySkip(false);
    startBoss(2);
    kill();
    seconds(1.5);
    ClearModalLayer* overlay = clear();
    ASSERT_NE(overlay, nullptr);
    tapAt(pf::Point(320, 568));
    seconds(1.2);
    // This second tap comes 1.2 seconds after the first, and the two together must open the story
    // exactly once.
    tapAt(pf::Point(320, 568));
    steps(2);
    EXPECT_EQ(count("battle.leave", "StoryScene(7, kFromBeforeStage)"), 1);
}

TEST_F(KillTest, WithStoriesSkippedAnUnreadStoryIsMarkedReadAndTheBattleGoesOn) {
    rows_[2].storyId = 8;
    // Story skipping is not set in this test, so it relies on the state that the fixture leaves.
    PlayScene* play = startBoss(2);
    kill();
    seconds(1.5);
    EXPECT_EQ(count("battle.info", "新たなストーリーが追加されました"), 1);
    EXPECT_TRUE(StoryDataManager::getInstance()->alreadyReadStory(8));
    EXPECT_EQ(clear(), nullptr);
    EXPECT_EQ(play->getEnemyChangeState(), 0);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
}

TEST_F(KillTest, TheClearOfASinsBossLeadsWhereTheRouteSays) {
    struct Case {
        int tsumi;
        bool older;
        bool skip;
        int story;  // -1: the boss row has none
        const char* leave;
    };
    for (const Case c : {Case{8, false, true, 5, "StoryScene(5, kFromFinalStage)"},
                         Case{1, true, true, 5, "StageSelectScene(Mode::Continue)"},
                         Case{1, false, false, 5, "StoryScene(5, kFromAfterStage)"},
                         Case{1, false, true, 5, "StageSelectScene(Mode::Next)"},
                         // Without a story the clear leads straight on, and nothing is marked read.
                         Case{8, false, false, -1, "StoryScene(25, kFromEnding)"},
                         Case{1, false, false, -1, "StageSelectScene(Mode::Next)"},
                         Case{1, false, true, -1, "StageSelectScene(Mode::Next)"}}) {
        SCOPED_TRACE(std::string(c.leave) + " story " + std::to_string(c.story));
        UserDataManager* user = UserDataManager::getInstance();
        user->resetData_debug();
        user->setup();
        deckOf(firstLife(), firstLife());
        user->setIsStorySkip(c.skip);
        rows_[4].storyId = c.story;
        place(c.tsumi, 5, 50, c.tsumi);
        if (c.older) place(2, 5, 50, 2), place(c.tsumi, 5, 50, c.tsumi);
        user->setAlreadyShowBossAppearModal(c.tsumi);
        writeStage(c.tsumi, rows_);
        PlayScene* play = enter(15);
        play->onClickBoss(nullptr);
        seconds(2.0);
        kill();
        seconds(1.5);
        ASSERT_NE(clear(), nullptr);
        seconds(1.2);
        tapAt(pf::Point(320, 568));
        steps(2);
        EXPECT_EQ(count("battle.leave", c.leave), 1);
        // Skipped at the newest sin: the story counts as read without being played.
        if (c.skip && !c.older && c.tsumi != 8 && c.story == 5) {
            EXPECT_TRUE(StoryDataManager::getInstance()->alreadyReadStory(5));
        }
        EXPECT_FALSE(pf::KeyValueStore::instance().has("already_read_story_-1"));
        seconds(1.0);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
        pf::Trace::instance().clear();
        pf::KeyValueStore::instance().remove("already_read_story_5");
    }
}

TEST_F(KillTest, AtTheTutorialsLastBossFightTheMidBossKillBringsNoNextEnemy) {
    PlayScene* play = startBoss(1);
    // The step is set after the boss has come in and before it is beaten, since the kill is what
    // depends on it.
    play->changeCurrentTutorial(6);
    kill();
    seconds(2.0);
    EXPECT_EQ(count("battle.kill", ""), 1);
    // After an ordinary kill the state would be back at 0 by now. Here it stays at 2, and no node
    // carries the enemy tag.
    EXPECT_EQ(play->getEnemyChangeState(), 2);
    EXPECT_EQ(play->getEnemyContainer()->childByTag(PlayScene::kTagEnemy), nullptr);
}

TEST_F(KillTest, AKillCheckDuringAKillPaysNothing) {
    PlayScene* play = start(1, 3);
    const int coins = UserDataManager::getInstance()->getHasCoin();
    tapAt(cellPoint(4, 0));
    seconds(1.05);
    ASSERT_EQ(play->getEnemyChangeState(), 2);
    // Stands for another ball landing while the beaten enemy is still leaving. State 2 must keep
    // it from counting a second kill, so the 5 coins are paid once.
    play->didAttackBall();
    EXPECT_EQ(count("battle.kill", ""), 1);
    EXPECT_EQ(UserDataManager::getInstance()->getHasCoin(), coins + 5);
}

}  // namespace
}  // namespace battle_test
