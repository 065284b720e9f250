// The gacha as a player meets it, through `ardelane`: the scenario under app/scenarios/ runs
// under --strict from its prepared save, twice, with the same trace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

using Outcome = testsupport::RunnerOutcome;
const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

Outcome run(const std::string& args) {
    return testsupport::runRunner(args);
}

TEST(GachaScenario, TutorialDrawAndCollectionUnderStrict) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string dir = testsupport::makeTempDir("ardelane-gacha-scenario");
    const std::string args =
        "--seed 1 --strict --trace scene.replace,scene.push,scene.pop,scene.show,dialog,gacha,chara_list,kv.flush "
        "--save " +
        kScenarios + "gacha-tutorial.save --script " + kScenarios + "gacha-tutorial.txt";
    Outcome first = run("--home " + dir + "/a " + args);
    const Outcome second = run("--home " + dir + "/b " + args);
    // The collection is browsed by a player past the tutorial.
    Outcome collection = run("--home " + dir + "/c --seed 1 --strict --trace dialog,chara_list --save " + kScenarios +
                             "gacha-collection.save --script " + kScenarios + "gacha-collection.txt");
    testsupport::removeTree(dir);
    ASSERT_EQ(collection.status, 0) << collection.out;
    first.out += collection.out;
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(first.out.substr(0, second.out.size()), second.out);
    for (const char* line : {
             "dialog.open GachaModalLayer \"ガチャ | 0 | 1000",
             // The draw's mark and the route's step in one commit.
             "kv.flush already_lot_gacha=true current_tutorial_route=12",
             "gacha.draw mode=0 ids=44 duplicates=0",
             "scene.replace FadeTransition Scene GachaFirstScene",
             "scene.replace Scene GachaSecondScene",
             "scene.replace FadeTransition Scene EdenScene",
             "dialog.open CharaListModalLayer",
             "chara_list.page 1",
             "chara_list.page 2",
         })
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
    // Free: nothing about crystals is written.
    EXPECT_EQ(first.out.find("has_crystal"), std::string::npos) << first.out;
    // The route moves on with the draw, never after the fade.
    EXPECT_LT(first.out.find("current_tutorial_route=12"), first.out.find("scene.show Scene GachaFirstScene"));
}

}  // namespace
