// The gacha's shipped files: every scene file loads with the children, animations and frame
// events the screens use, the sheets hold the frames, and every life has its two pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/BaseMenuModalNode.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/GachaFirstScene.h"
#include "Gacha/GachaListScene.h"
#include "Gacha/GachaSecondScene.h"
#include "Gacha/ListEggNode.h"
#include "GachaFixture.h"
#include "Manager/CharaTableDataManager.h"
#include "files/Files.h"
#include "scene/ImageInfo.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace {

using gacha_test::GachaTest;

// "a/b/c" from the node.
pf::Node* find(pf::Node* from, const std::string& path) {
    // Each turn looks up one name between slashes and descends into it: "skill/desc" asks for
    // "skill", moves start past the slash to 6, then asks that child for "desc" and stops. A child
    // that isn't there makes from null, which ends the loop and is returned, so a broken path
    // anywhere reads as "not found".
    size_t start = 0;
    while (from != nullptr && start <= path.size()) {
        const size_t slash = path.find('/', start);
        from = from->childByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return from;
}

// One scene file with the names it must hold. The children are slash paths for find, counted from
// the file's root; an empty list means nothing is checked for that kind.
struct FileCase {
    const char* file;
    std::vector<std::string> children;
    std::vector<std::string> animations;
    std::vector<std::string> events;
};

class ResourcesTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        // Each name is tied to the function that hands out its reader. This is done before any
        // test body calls the loader, because the files loaded below hold nodes of these classes.
        registerNodeReaders({
            {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
            {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
            {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
            {"GachaFirstSceneReader", GachaFirstSceneReader::getInstance},
            {"GachaSecondSceneReader", GachaSecondSceneReader::getInstance},
            {"GachaListSceneReader", GachaListSceneReader::getInstance},
            {"ListEggNodeReader", ListEggNodeReader::getInstance},
            {"BaseMenuModalNodeReader", BaseMenuModalNodeReader::getInstance},
        });
    }
};

TEST_F(ResourcesTest, SceneFilesCarryWhatTheScreensUse) {
    // Paths that follow a number are built here instead of being typed into the table: egg_0 to
    // egg_9, the stars holder inside each of those eggs, and star_0 to star_6.
    std::vector<std::string> tenEggs, tenListEggs, stars;
    for (int i = 0; i < 10; ++i) {
        tenEggs.push_back("eggs/egg_" + std::to_string(i));
        tenListEggs.push_back("eggs/egg_" + std::to_string(i) + "/ball/stars");
    }
    for (int i = 0; i < 7; ++i) stars.push_back("star_" + std::to_string(i));
    std::vector<FileCase> cases = {
        {"nodes/CharaProfileNode.csb", {"bg", "container_chara", "attribute_ball"}, {}, {}},
        {"nodes/CharaDetailNode.csb",
         {"chara_profile", "name", "skill/desc", "skill/charge", "skill/level", "level_current", "attack/text",
          "attack_weight/text"},
         {},
         {}},
        {"nodes/eden/CharaListNode.csb", {"page_view", "detail"}, {}, {}},
        {"nodes/menu_modal/GachaModalNode.csb",
         {"image_frame", "btn_one/text", "btn_ten/text", "btn_ticket/text", "btn_rare_ticket/text", "ticket/text",
          "rare_ticket/text", "crystal/text"},
         {},
         {}},
        {"scenes/GachaFirstScene.csb",
         {"egg", "eggs", "sea", "shizuku"},
         {"first", "fly_egg", "fly_egg_10", "end"},
         {"Shizuku", "Sea", "Uzu", "Thunder", "Light", "FlyEgg", "End"}},
        {"nodes/gacha/SeaNode.csb", {}, {"sea", "uzu_start", "uzu"}, {}},
        {"nodes/gacha/ShizukuNode.csb", {}, {}, {}},
        {"scenes/GachaSecondScene.csb",
         {"egg", "chara", "grade_star/grade", "grade_star/star", "particles/particle_0", "particles/particle_1"},
         {},
         {"AnimationEnd", "ShowParticle", "EggLand", "EggCrash", "CharaGet"}},
        {"scenes/GachaListScene.csb", {"sea", "eggs", "text"}, {}, {}},
        {"nodes/gacha/ListEggNode.csb",
         {"egg/flash", "ball/flash", "ball/stars", "ticket"},
         {"show", "open", "chara", "ticket"},
         {}},
    };
    // The rows are picked by position: 0 is CharaProfileNode, 4 GachaFirstScene, 8 GachaListScene
    // and 9 ListEggNode. A row inserted or moved above them shifts these numbers, and the paths
    // would then be demanded of the wrong file.
    cases[0].children.insert(cases[0].children.end(), stars.begin(), stars.end());
    cases[4].children.insert(cases[4].children.end(), tenEggs.begin(), tenEggs.end());
    cases[8].children.insert(cases[8].children.end(), tenListEggs.begin(), tenListEggs.end());
    // In the egg file the stars sit below ball/stars, so the bare names used for the profile get
    // that prefix here.
    for (const std::string& s : stars) cases[9].children.push_back("ball/stars/" + s);

    for (const FileCase& c : cases) {
        // The trace adds the file name to each failure inside this turn; the messages below give
        // just the child, animation or event.
        SCOPED_TRACE(c.file);
        pf::Node* root = pf::SceneLoader::load(c.file);
        // A file that doesn't load ends the whole test, since nothing can be looked up in it; the
        // rows after it are then not tried.
        ASSERT_NE(root, nullptr);
        for (const std::string& child : c.children) EXPECT_NE(find(root, child), nullptr) << child;
        pf::Timeline* t = pf::SceneLoader::loadTimeline(c.file);
        // Rows without animations and events may have no timeline, so the null check comes after
        // this line. The timeline is still asked for in such rows, ahead of the skip.
        if (c.animations.empty() && c.events.empty()) continue;
        ASSERT_NE(t, nullptr);
        for (const std::string& a : c.animations) EXPECT_NE(t->animationInfo(a), nullptr) << a;
        for (const std::string& e : c.events) {
            bool found = false;
            // An event counts as present if its name occurs at any point of the timeline; its
            // frame isn't checked here.
            for (const auto& ev : t->data().events) found = found || ev.name == e;
            EXPECT_TRUE(found) << e;
        }
    }
    // Looked at after all the files have loaded, so a warning traced by any of them fails the test
    // even when the expected names were found. Each warning becomes a failure of its own.
    for (const std::string& w : lines("warn.")) ADD_FAILURE() << w;
}

TEST_F(ResourcesTest, SheetsHoldTheFramesAndEveryLifeHasItsPictures) {
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // Both sheets have to be in before the lookups below, which ask for frames by bare name
    // without saying which sheet holds them.
    ASSERT_TRUE(frames.addSheet("images/chara_list/chara_list.plist"));
    ASSERT_TRUE(frames.addSheet("images/god_menu/god_menu.plist"));
    std::vector<std::string> names = {"gm_btn_first.png", "gm_frame_1.png",    "c_ball_red.png",  "c_ball_blue.png",
                                      "c_ball_green.png", "c_ball_black.png",  "cl_selected.png", "cl_dummy.png",
                                      "cl_paging_on.png", "cl_paging_off.png", "gm_gold.png",     "gm_siver.png",
                                      "gm_normal.png"};
    // Grades run from 1 to 7, and each needs a number picture and a star picture. That adds 14
    // names to the 13 above, 27 lookups in all.
    for (int g = 1; g <= 7; ++g) {
        names.push_back("gacha_grade_" + std::to_string(g) + ".png");
        names.push_back("gacha_star_" + std::to_string(g) + ".png");
    }
    for (const std::string& n : names) EXPECT_NE(frames.getFrame(n), nullptr) << n;

    for (const char* egg : {"normal", "rare", "super_rare"}) {
        pf::Size size;
        EXPECT_TRUE(pf::ImageInfo::sizeOf(std::string("images/gacha/gacha_egg_") + egg + ".png", &size)) << egg;
    }
    const pf::ValueList ids = CharaTableDataManager::getInstance()->getCharaIds();
    // The fixed count keeps the loop below from passing on an empty or shortened table. A life
    // added to the table needs this number raised and two more pictures: 72 lives mean 144 files.
    EXPECT_EQ(ids.size(), 72u);
    for (const pf::Value& id : ids) {
        for (const char* picture : {"body", "ball"}) {
            pf::Size size;
            // Life 39, for example, needs images/chara/39/body.png and images/chara/39/ball.png.
            const std::string name = "images/chara/" + std::to_string(id.toInt()) + "/" + picture + ".png";
            EXPECT_TRUE(pf::ImageInfo::sizeOf(name, &size)) << name;
        }
    }
}

}  // namespace
