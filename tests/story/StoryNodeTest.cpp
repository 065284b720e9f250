// The story speakers: which node each character gets, the idle loop and the god's faces.
#include <string>

#include "Story/BaseStoryNode.h"
#include "Story/StoryEnemyNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryScene.h"
#include "StoryFixture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenefile/Timeline.h"

namespace story {
namespace {

using C = ConstEnum::StoryChara;

class StoryNodeTest : public StoryTest {};

TEST_F(StoryNodeTest, EachCharacterGetsItsNodeAndFileAndOthersAnEmptyNode) {
    struct Case {
        int chara;
        const char* cls;
        const char* csb;
        const char* body;  // the sin bosses' picture
    };
    // Characters 5 to 9 share one class and one file and differ in the body picture alone. The
    // picture number does not follow the character number: 6 shows picture 6, but 7 shows 5 and 8
    // shows 4. The last three rows are numbers without a speaker of their own; they still get a
    // node, with an empty file name.
    const Case cases[] = {
        {2, "StoryGodNode", "nodes/story/StoryGodNode.csb", ""},
        {3, "StoryAngelNode", "nodes/story/StoryAngelNode.csb", ""},
        {4, "StoryGodEnemyNode", "nodes/story/StoryGodEnemy0Node.csb", ""},
        {5, "StoryEnemyNode", "nodes/story/StoryEnemyNode.csb", "images/boss/boss_full_1.png"},
        {6, "StoryEnemyNode", "nodes/story/StoryEnemyNode.csb", "images/boss/boss_full_6.png"},
        {7, "StoryEnemyNode", "nodes/story/StoryEnemyNode.csb", "images/boss/boss_full_5.png"},
        {8, "StoryEnemyNode", "nodes/story/StoryEnemyNode.csb", "images/boss/boss_full_4.png"},
        {9, "StoryEnemyNode", "nodes/story/StoryEnemyNode.csb", "images/boss/boss_full_7.png"},
        {10, "StoryGodEnemyNode", "nodes/story/StoryGodEnemy1Node.csb", ""},
        {11, "StoryKemonoNode", "nodes/story/StoryKemonoNode.csb", ""},
        {0, "BaseStoryNode", "", ""},
        {1, "BaseStoryNode", "", ""},
        {12, "BaseStoryNode", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chara);
        BaseStoryNode* node = StoryScene::getCharaNode(static_cast<C>(c.chara));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->className(), c.cls);
        EXPECT_EQ(node->getCsbName(), c.csb);
        // An empty body string in the table means there is no picture to check.
        if (*c.body != 0) {
            auto* body = dynamic_cast<pf::Sprite*>(node->childByName("body"));
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->imageName(), c.body);
        }
    }
    // A number that is no sin boss falls back to the picture that character 9 has.
    EXPECT_EQ(StoryEnemyNode::bodyPicture(42), "boss_full_7.png");
}

TEST_F(StoryNodeTest, ACharacterFileWithARootOfAnotherClassGivesAnEmptySpeaker) {
    // The file itself is valid, but its root names the angel's class where the beast's is
    // expected. The speaker must then be a plain node without children, not null and not an angel.
    writeResource("nodes/story/StoryKemonoNode.csb",
                  R"({"fps": 60, "root": {"class": "Node", "customClass": "StoryAngelNode", "name": "x"}})");
    BaseStoryNode* node = StoryScene::getCharaNode(C::Beast);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->className(), "BaseStoryNode");
    EXPECT_EQ(node->childCount(), 0u);
}

TEST_F(StoryNodeTest, IdleLoopsOnceAndOnlyForANodeThatHasEntered) {
    BaseStoryNode* early = StoryScene::getCharaNode(C::Angel);
    early->idle();  // before entry: no timeline, and the request is spent
    scene()->addChild(early);
    // Entering the scene gave the node its timeline, yet the next idle() starts nothing, because
    // the call made before entry used up the one request.
    ASSERT_NE(early->timeline(), nullptr);
    early->idle();
    EXPECT_FALSE(early->timeline()->isPlaying());

    BaseStoryNode* node = StoryScene::getCharaNode(C::Angel);
    scene()->addChild(node);
    EXPECT_FALSE(node->timeline()->isPlaying());
    node->idle();
    ASSERT_TRUE(node->timeline()->isPlaying());
    EXPECT_TRUE(node->timeline()->isLooping());
    // Moves the loop on, so that a restart by the second idle() would show as a different frame.
    step(30);
    const int frame = node->timeline()->currentFrame();
    node->idle();  // a second call does not restart the loop
    EXPECT_EQ(node->timeline()->currentFrame(), frame);
    EXPECT_EQ(node->animationState(), 1);
}

TEST_F(StoryNodeTest, TheGodSetsAFaceFrameOnlyWhenTheFaceChanges) {
    StoryGodNode* god = StoryGodNode::createWithCsb();
    ASSERT_NE(god, nullptr);
    auto* face = dynamic_cast<pf::Sprite*>(god->childByName("container")->childByName("face"));
    ASSERT_NE(face, nullptr);
    // -1 stands for no face set yet, so the first setFace differs from it and sets a frame.
    EXPECT_EQ(god->getFace(), -1);
    god->setFace(3);
    EXPECT_EQ(face->shownFrame(), "story_god_face_3.png");
    // The frame is changed behind the node's back while getFace() still holds 3. The repeated
    // setFace(3) must leave face_1 showing; had it set the frame again, face_3 would be back.
    face->setFrame("story_god_face_1.png");  // marks whether the next call sets a frame
    god->setFace(3);
    EXPECT_EQ(face->shownFrame(), "story_god_face_1.png");
    // A new number does set a frame, which replaces the mark.
    god->setFace(2);
    EXPECT_EQ(face->shownFrame(), "story_god_face_2.png");
}

}  // namespace
}  // namespace story
