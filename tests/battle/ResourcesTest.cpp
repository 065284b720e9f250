// Every picture, skeleton, sheet frame, particle, font and scene-file name the battle asks
// for ships with the game, for every id the tables can hand it.
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Manager/CharaTableDataManager.h"
#include "Manager/EnemyTableDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "files/Files.h"
#include "scene/Label.h"
#include "scene/Particles.h"
#include "scene/Skeleton.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace battle_test {
namespace {

class ResourcesTest : public BattleTest {
protected:
    // Files::resolve() gives an empty path for a name it cannot find, which is what counts as
    // missing here.
    static bool exists(const std::string& name) { return !pf::Files::instance().resolve(name).empty(); }
};

TEST_F(ResourcesTest, EveryLifeHasItsBodyShadowAndBall) {
    const pf::ValueList ids = CharaTableDataManager::getInstance()->getCharaIds();
    // With an empty id list the loop below would pass without checking a single picture.
    ASSERT_GT(ids.size(), 0u);
    for (const pf::Value& v : ids) {
        const std::string dir = "images/chara/" + std::to_string(v.toInt()) + "/";
        for (const char* file : {"body.png", "shadow.png", "ball.png"}) EXPECT_TRUE(exists(dir + file)) << dir + file;
    }
    // Id 0 is checked apart from the table loop, and for its ball only.
    EXPECT_TRUE(exists("images/chara/0/ball.png"));
}

TEST_F(ResourcesTest, EveryEnemyTheBattleCanBringOutHasItsBody) {
    enter();
    // Ids start at 1 and the count itself is the last id, hence the inclusive bound.
    for (int id = 1; id <= EnemyTableDataManager::ORDINARY_ENEMY_COUNT; ++id)
        EXPECT_NE(EnemyNode::create(id), nullptr) << id;
    auto skeleton = [](const std::string& base) {
        // Loads one skeleton and checks the skin and the animation by name. A skeleton that fails
        // to load is reported and left there, so the null pointer is not used and the remaining
        // names are still checked.
        pf::Skeleton* s = pf::Skeleton::create(base + ".json", base + ".atlas", 1.f);
        EXPECT_NE(s, nullptr) << base;
        if (s == nullptr) return;
        EXPECT_TRUE(s->setSkin("r1")) << base;
        EXPECT_TRUE(s->hasAnimation("animation")) << base;
    };
    // The set drops duplicates, so a size of 14 proves that the fourteen indexes lead to fourteen
    // different mid-bosses. If two indexes gave the same id, the size would be 13.
    std::set<int> midBosses;
    for (int n = 0; n < 14; ++n) midBosses.insert(EnemyTableDataManager::getInstance()->getMidBossId(n));
    EXPECT_EQ(midBosses.size(), 14u);
    for (int id : midBosses) skeleton("mid-boss" + std::to_string(id));
    skeleton("rare-boss");
    // Each of the eight bosses needs three things: its skeleton, the full picture and the name
    // picture. The introduction test reads the same two picture names for boss 3.
    for (int sin = 1; sin <= 8; ++sin) {
        skeleton("boss" + std::to_string(sin));
        EXPECT_TRUE(exists("images/boss/boss_full_" + std::to_string(sin) + ".png"));
        EXPECT_TRUE(exists("images/boss/bossname_" + std::to_string(sin) + ".png"));
    }
}

TEST_F(ResourcesTest, EveryBackgroundAndFieldTheShippedStagesNameExists) {
    // The stage tables are read straight from the resource directory with a plain stream, not
    // through Files, so a table that a test has written to the writable path cannot take their
    // place.
    const std::string server = std::string(ARDELANE_RESOURCE_DIR) + "/server/vivane/";
    for (int s = 1; s <= 8; ++s) {
        std::ifstream in(server + "stage_" + std::to_string(s) + "_table_data.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        // A file that cannot be opened leaves the text empty, the parse fails and the document
        // stays null. Stopping here matters because rapidjson does not allow a member lookup on a
        // value that is not an object.
        ASSERT_TRUE(doc.IsObject()) << s;
        for (const auto& row : doc["data"].GetArray()) {
            EXPECT_TRUE(exists("images/common/c_bg_" + std::to_string(row["bg_id"].GetInt()) + ".jpg"));
            EXPECT_TRUE(exists("images/play/play_field_" + std::to_string(row["field_id"].GetInt()) + ".png"));
        }
    }
}

TEST_F(ResourcesTest, SheetsParticlesAndFontsLoadWithoutAWarning) {
    enter();  // the screen loads its two sheets
    for (const char* frame : {"play_ball.png", "play_chain.png", "play_chara_connect_ball.png", "play_icon_power.png",
                              "play_lose.png", "boss_battle_0.png", "boss_battle_3.png", "kemuri_0.png", "kemuri_4.png",
                              "c_ball_red_s.png", "c_ball_blue_s.png", "c_ball_green_s.png"})
        EXPECT_TRUE(pf::SpriteFrames::instance().has(frame)) << frame;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(pf::SpriteFrames::instance().has("explosion_" + std::to_string(i) + ".png"));
    for (const char* p : {"particle/pon1.plist", "particle/pon2.plist", "particle/pon3.plist", "particle/attack.plist",
                          "particle/boss_battle.plist", "particle/boss_crush1.plist", "particle/boss_crush2.plist",
                          "particle/enemy_crush.plist"})
        EXPECT_NE(pf::Particles::create(p), nullptr) << p;
    for (const char* fnt : {"fonts/y_number.fnt", "fonts/b_number.fnt"})
        EXPECT_NE(pf::Label::createBitmap(fnt, "1,234"), nullptr) << fnt;
    for (const auto& r : pf::Trace::instance().records())
        EXPECT_NE(r.channel.rfind("warn.", 0), 0u) << r.channel << " " << r.text;
}

TEST_F(ResourcesTest, TheBattleFileHasEveryNamedChild) {
    PlayScene* play = enter();
    for (const char* name :
         {"header_layer", "deck_layer", "footer_node", "enemy_status_node", "enemy_time_node", "chara_container",
          "attack_container", "enemy_container", "bg", "field", "btn_close", "btn_boss", "btn_coin", "boost",
          "bg_deck_layer", "fukidashi_boss", "fukidashi_levelup", "present_box_container"})
        EXPECT_NE(play->childByName(name), nullptr) << name;
    EXPECT_NE(play->childByName("boost")->childByName("btn"), nullptr);
    EXPECT_NE(play->childByName("boost")->childByName("text"), nullptr);
    EXPECT_EQ(play->customProperty(), "update");
    EXPECT_EQ(play->childByName("deck_layer")->customProperty(), "update");
    // The field's 25 cells were read and the placeholders removed.
    EXPECT_EQ(play->getCharaContainer()->childCount(), play->getFieldCharas().size());
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 5; ++l) EXPECT_TRUE(play->getCharaPostionFromColumn(nullptr, Column(r, l)).x > 0.f);
}

TEST_F(ResourcesTest, TheBossIntroductionFileFiresDidShowNameAndTheClearFileHasItsTwoAnimations) {
    // The same file is loaded twice, once for its timeline and once for its nodes. The two are
    // joined by runAction() below, after the node has been put on a running scene.
    pf::Timeline* intro = pf::SceneLoader::loadTimeline("nodes/play/BossAppearNode.csb");
    ASSERT_NE(intro, nullptr);
    pf::Node* node = pf::SceneLoader::load("nodes/play/BossAppearNode.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->childByName("body"), nullptr);
    EXPECT_NE(node->childByName("name"), nullptr);
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(node);
    pf::Stage::instance().run(scene);
    node->runAction(intro);
    int fired = 0;
    // The comparison adds 1 for the wanted event and 0 for another, so other events in the file do
    // not disturb the count. The callback is set before playing starts so that an early event is
    // not lost.
    intro->setFrameEventCallback([&](const std::string& name) { fired += name == "DidShowName"; });
    intro->playFrom(0, false);
    seconds(2.0);
    // Exactly one: two seconds are enough to reach the event, and it must not repeat.
    EXPECT_EQ(fired, 1);

    pf::Timeline* clear = pf::SceneLoader::loadTimeline("nodes/play/ClearNode.csb");
    ASSERT_NE(clear, nullptr);
    // This timeline is not played; only its animation names are looked up.
    EXPECT_NE(clear->animationInfo("kemuri"), nullptr);
    EXPECT_NE(clear->animationInfo("roop_text"), nullptr);
}

}  // namespace
}  // namespace battle_test
