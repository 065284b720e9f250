// The enemy nodes and the status and time panels.
#include "Battle/BossNode.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/MidBossNode.h"
#include "app/Stage.h"
#include "battle/BattleFixture.h"
#include "scene/Skeleton.h"
#include "scene/Sprite.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace battle_test {
namespace {

class NodesTest : public BattleTest {
protected:
    PlayScene* play_ = nullptr;
    void SetUp() override {
        BattleTest::SetUp();
        play_ = enter();
    }
    EnemyStatusNode* status() const { return dynamic_cast<EnemyStatusNode*>(play_->childByName("enemy_status_node")); }
    std::string text(pf::Node* panel, const char* name) const {
        return dynamic_cast<pf::ui::Text*>(panel->childByName(name))->string();
    }
    float bar(pf::Node* panel) const {
        return dynamic_cast<pf::ui::LoadingBar*>(panel->childByName("loading_bar"))->percent();
    }
    // An enemy node standing on the screen, outside the battle's own.
    template <class T>
    T* put(T* node) {
        EXPECT_NE(node, nullptr);
        play_->addChild(node);
        return node;
    }
};

TEST_F(NodesTest, ThePlaceInTheStageShowsNumberAndRemainderGrouped) {
    struct Case {
        int number, total;
        const char* text;
    };
    for (const Case c :
         {Case{3, 10, "3体目 残り7体"}, Case{1, 1001, "1体目 残り1,000体"}, Case{50, 50, "50体目 残り0体"}}) {
        status()->setCount(c.number, c.total);
        EXPECT_EQ(text(status(), "count_text"), c.text);
    }
}

TEST_F(NodesTest, HitPointsShowTheWholePercentAndTheGroupedNumber) {
    struct Case {
        const char* max;
        const char* current;
        float percent;
        const char* text;
    };
    for (const Case c : {Case{"3", "1", 33.f, "1"}, Case{"1234567", "1234567", 100.f, "1,234,567"},
                         Case{"10", "0", 0.f, "0"}, Case{"0", "0", 0.f, "0"}, Case{"-5", "3", 0.f, "3"},
                         Case{"90000000000000000000", "45000000000000000000", 50.f, "45,000,000,000,000,000,000"}}) {
        SCOPED_TRACE(c.max);
        status()->setHp(pf::BigInteger::fromString(c.max), pf::BigInteger::fromString(c.current), true);
        EXPECT_FLOAT_EQ(bar(status()), c.percent);
        EXPECT_EQ(text(status(), "hp_text"), c.text);
    }
}

TEST_F(NodesTest, TheAttributeBallIsRedBlueOrElseGreen) {
    struct Case {
        int attribute;
        const char* frame;
    };
    // Green is the fallback, so attribute 0 gets it as well as 3.
    for (const Case c : {Case{1, "c_ball_red_s.png"}, Case{2, "c_ball_blue_s.png"}, Case{3, "c_ball_green_s.png"},
                         Case{0, "c_ball_green_s.png"}}) {
        status()->setAttribute(static_cast<ConstEnum::Attribute>(c.attribute));
        EXPECT_EQ(dynamic_cast<pf::Sprite*>(status()->childByName("attribute"))->imageName(), c.frame) << c.attribute;
    }
}

TEST_F(NodesTest, TheTimePanelShowsTenthsAndTheShareLeft) {
    auto* time = dynamic_cast<EnemyTimeNode*>(play_->childByName("enemy_time_node"));
    time->setTime(12.34f, 30.f);
    EXPECT_EQ(text(time, "text"), "12.3");
    // 12.34 / 30 is 41.13 percent. Unlike the hit point bar, this one is not cut to a whole
    // percent.
    EXPECT_NEAR(bar(time), 41.13f, 0.01f);
}

TEST_F(NodesTest, AnOrdinaryEnemyDiesAtOnceAndLeavesHalfASecondLater) {
    struct Case {
        bool die;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.die ? "die" : "hide");
        EnemyNode* enemy = put(EnemyNode::create(5));
        pf::Ref<EnemyNode> keep(enemy);  // still readable once it has left its parent
        enemy->show();
        seconds(0.3);
        int called = 0;
        if (c.die) {
            enemy->die([&] { ++called; });
        } else {
            enemy->hide([&] { ++called; });
        }
        enemy->die([&] { called += 100; });  // a second leave never calls back
        enemy->hide([&] { called += 100; });
        steps(11);
        EXPECT_EQ(called, 0);
        steps(2);
        EXPECT_EQ(called, 1);
        EXPECT_NE(enemy->parent(), nullptr);
        steps(18);
        EXPECT_EQ(enemy->parent(), nullptr);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(NodesTest, ABossDiesAfterItsSkeletonSettles) {
    for (EnemyNode* enemy :
         {static_cast<EnemyNode*>(put(MidBossNode::create(3))), static_cast<EnemyNode*>(put(BossNode::create(2))),
          static_cast<EnemyNode*>(put(MidBossNode::createRare()))}) {
        pf::Ref<EnemyNode> keep(enemy);
        enemy->show();
        seconds(0.3);
        bool called = false;
        enemy->die([&] { called = true; });
        seconds(1.15);
        EXPECT_FALSE(called);
        seconds(0.1);
        EXPECT_TRUE(called);
        EXPECT_EQ(enemy->parent(), nullptr);
    }
}

TEST_F(NodesTest, SkeletonBodiesLoopTheirAnimationInSkinR1AndDieOnAnEmptyTrack) {
    MidBossNode* boss = put(MidBossNode::create(7));
    pf::Skeleton* skeleton = boss->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skin(), "r1");
    EXPECT_EQ(skeleton->animation(0), "animation");
    EXPECT_TRUE(skeleton->isLooping(0));
    // The scale is 0 because show() has not been called yet.
    EXPECT_FLOAT_EQ(skeleton->scale(), 0.f);
    // An empty callback is allowed. The looping animation leaves track 0 at once, without waiting
    // for a frame.
    boss->die({});
    EXPECT_EQ(skeleton->animation(0), "");
}

TEST_F(NodesTest, DamageShakesOnlyAStandingOrdinaryEnemyAndRestartsFromRest) {
    EnemyNode* enemy = put(EnemyNode::create(5));
    enemy->show();
    enemy->damage();  // during the pop: nothing
    steps(2);
    EXPECT_FLOAT_EQ(enemy->getBody()->position().x, 0.f);
    seconds(0.2);
    ASSERT_TRUE(enemy->isStanding());
    enemy->damage();
    steps(2);
    EXPECT_GT(enemy->getBody()->position().x, 0.f);
    enemy->damage();  // again mid-shake: back to rest first
    EXPECT_FLOAT_EQ(enemy->getBody()->position().x, 0.f);
    seconds(0.6);
    EXPECT_FLOAT_EQ(enemy->getBody()->position().x, 0.f) << "the body does not drift";

    MidBossNode* boss = put(MidBossNode::create(2));
    boss->show();
    seconds(0.3);
    boss->damage();
    steps(2);
    EXPECT_FLOAT_EQ(boss->getSkeleton()->position().x, 0.f);
}

TEST_F(NodesTest, MissingPicturesOrSkeletonsMakeNoNode) {
    // A missing picture or skeleton gives null instead of a node without a body, so the caller has
    // to check before adding it.
    EXPECT_EQ(EnemyNode::create(91), nullptr);
    EXPECT_EQ(MidBossNode::create(15), nullptr);
    EXPECT_EQ(BossNode::create(9), nullptr);
}

}  // namespace
}  // namespace battle_test
