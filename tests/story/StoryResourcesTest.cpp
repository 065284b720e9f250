// The shipped files of the story screens, the openings, the stage select and the guide hold
// every name, animation, picture and frame the screens look up.
#include <string>
#include <vector>

#include "Manager/StoryDataManager.h"
#include "StoryFixture.h"
#include "files/Files.h"
#include "scene/ImageInfo.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/SceneLoader.h"

namespace story {
namespace {

// The entry at "a/b/c" below the root (embedded files are not entered), or null.
const pf::SceneEntry* entryAt(const pf::SceneEntry& root, const std::string& path) {
    // Goes down one level for each part of the path. For "container/face" the first pass finds the
    // slash at 9, takes "container" and continues from 10; the second finds no slash, takes "face"
    // and sets from to the path's length, which ends the loop. An empty path gives the root
    // itself.
    const pf::SceneEntry* at = &root;
    size_t from = 0;
    while (at != nullptr && from < path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        const pf::SceneEntry* next = nullptr;
        // The loop does not stop at a match, so of several children with one name the last is
        // taken.
        for (const pf::SceneEntry& c : at->children)
            if (c.name == name) next = &c;
        // A missing part makes this null, which ends the walk and becomes the result.
        at = next;
        from = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

// Searches the entry itself and then everything below it, depth first. The type must be "Click" as
// well as the name being right, so a callback of another type with the same name does not count.
bool hasClick(const pf::SceneEntry& e, const std::string& name) {
    if (e.callbackType == "Click" && e.callbackName == name) return true;
    for (const pf::SceneEntry& c : e.children)
        if (hasClick(c, name)) return true;
    return false;
}

class StoryResourcesTest : public StoryTest {};

TEST_F(StoryResourcesTest, FilesHoldTheNamesAnimationsAndCallbacksTheScreensUse) {
    struct File {
        const char* path;
        const char* root;
        std::vector<std::string> names;
        std::vector<std::string> animations;
        std::vector<std::string> clicks;
    };
    std::vector<std::string> balls;
    for (int n = 1; n <= 8; ++n) {
        balls.push_back("stone/balls/btn_ball_" + std::to_string(n) + "/stage/text");
    }
    std::vector<std::string> selectNames = {"btn_close",   "btn_story",       "desc",
                                            "stone/flash", "modal_container", "header"};
    selectNames.insert(selectNames.end(), balls.begin(), balls.end());
    const File files[] = {
        {"scenes/StoryScene.csb",
         "StoryScene",
         {"bg", "bg_text/text_name", "bg_text/icon_next", "chara_container/left_container",
          "chara_container/right_container", "continued/bg", "continued/text"},
         {},
         {"onClickClose"}},
        {"scenes/Opening0Scene.csb",
         "Opening0Scene",
         {"container", "icon_next"},
         {"fadein", "show_god", "flash"},
         {"onClickClose"}},
        {"scenes/Opening1Scene.csb",
         "Opening1Scene",
         {"container/enemy", "icon_next"},
         {"fadein", "show_chara", "show_enemy", "fly_chara", "attack_chara", "fadeout"},
         {"onClickClose"}},
        {"scenes/StageSelectScene.csb",
         "StageSelectScene",
         selectNames,
         {},
         {"onClickClose", "onClickBall", "onClickStory"}},
        {"nodes/menu_modal/StoryModalNode.csb", "BaseMenuModalNode", {"bg/list_view", "bg/list_item/text"}, {}, {}},
        {"nodes/story/StoryGodNode.csb", "StoryGodNode", {"container/face"}, {"idle"}, {}},
        {"nodes/story/StoryAngelNode.csb", "StoryAngelNode", {}, {"idle"}, {}},
        {"nodes/story/StoryGodEnemy0Node.csb", "StoryGodEnemyNode", {}, {"idle"}, {}},
        {"nodes/story/StoryGodEnemy1Node.csb", "StoryGodEnemyNode", {}, {"idle"}, {}},
        {"nodes/story/StoryEnemyNode.csb", "StoryEnemyNode", {"body"}, {"idle"}, {}},
        {"nodes/story/StoryKemonoNode.csb", "StoryKemonoNode", {}, {"idle"}, {}},
        {"nodes/opening/EnemyNode.csb", "", {}, {}, {}},
        {"nodes/AngelRaphaelNode.csb", "", {}, {}, {}},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.path);
        std::string error;
        auto doc = pf::SceneLoader::document(f.path, &error);
        ASSERT_NE(doc, nullptr) << error;
        if (*f.root != 0) {
            EXPECT_EQ(doc->root.customClass, f.root);
        }
        for (const std::string& name : f.names) EXPECT_NE(entryAt(doc->root, name), nullptr) << name;
        for (const std::string& a : f.animations) EXPECT_NE(doc->timeline->animation(a), nullptr) << a;
        for (const std::string& c : f.clicks) EXPECT_TRUE(hasClick(doc->root, c)) << c;
    }
    // The looping timelines of the guide and the opening's demon have something to play.
    EXPECT_GT(pf::SceneLoader::document("nodes/AngelRaphaelNode.csb")->timeline->duration, 0);
    EXPECT_GT(pf::SceneLoader::document("nodes/opening/EnemyNode.csb")->timeline->duration, 0);
}

TEST_F(StoryResourcesTest, PicturesAndFramesExist) {
    std::vector<std::string> pictures = {"images/tutorial/tutorial_chara.png", "images/tutorial/tutorial_fukidashi.png",
                                         "images/tutorial/tutorial_finger.png"};
    for (int n = 1; n <= 11; ++n) pictures.push_back("images/common/c_bg_" + std::to_string(n) + ".jpg");
    for (int n : {1, 4, 5, 6, 7}) pictures.push_back("images/boss/boss_full_" + std::to_string(n) + ".png");
    for (const std::string& p : pictures) {
        pf::Size size;
        EXPECT_TRUE(pf::ImageInfo::sizeOf(p, &size)) << p;
        EXPECT_GT(size.width, 0.f) << p;
    }
    std::vector<std::string> frames = {"story_god_face_1.png", "story_god_face_2.png", "story_god_face_3.png",
                                       "story_fin.png",        "ss_ball_0.png",        "play_time_gauge_bg.png",
                                       "footer_btn_eden.png",  "footer_btn_deck.png",  "footer_btn_vivane.png",
                                       "play_btn_boss.png"};
    for (int n = 1; n <= 7; ++n) frames.push_back("ss_ball_" + std::to_string(n) + "_empty.png");
    for (const std::string& f : frames) EXPECT_TRUE(pf::SpriteFrames::instance().has(f)) << f;
}

TEST_F(StoryResourcesTest, EveryStoryHasItsScriptAndItsBackgroundsAndTheOpeningsTheirPages) {
    StoryDataManager* stories = StoryDataManager::getInstance();
    // Ids 0 and 1 are the two openings, and 25 is the story that plays as the ending.
    for (int id = 0; id <= 25; ++id) {
        SCOPED_TRACE(id);
        const std::vector<StoryData> lines = stories->getStories(id);
        EXPECT_FALSE(lines.empty());
        for (const StoryData& line : lines) {
            // No size is wanted here, so null is passed and just the result counts. A line that
            // names a background without a picture would leave the previous one showing, which is
            // easy to miss in play.
            EXPECT_TRUE(pf::ImageInfo::sizeOf("images/common/c_bg_" + std::to_string(line.bg) + ".jpg", nullptr))
                << "bg " << line.bg;
        }
    }
    // The first opening's script reads four pages, the second's nine.
    EXPECT_GE(stories->getStories(0).size(), 4u);
    EXPECT_GE(stories->getStories(1).size(), 9u);
}

}  // namespace
}  // namespace story
