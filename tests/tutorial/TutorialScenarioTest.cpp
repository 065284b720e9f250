// The tutorial as a new player plays it: the shipped scenarios run through `ardelane` from
// launch with their prepared players, under --strict (no warning may be recorded).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

using Outcome = testsupport::RunnerOutcome;
// Scenario names are appended to kScenarios without a separator, so the directory has to end with
// one.
const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

// All options travel in one string, so each caller writes the spaces between them itself.
Outcome run(const std::string& args) {
    return testsupport::runRunner(args);
}

TEST(TutorialScenario, TheGardenTeachesItsFirstStepsSendsThePlayerBackAndTheDeckRoutesEndTheTutorial) {
    struct stat st {};
    // Stops at once with a build hint when the runner is absent; otherwise every scenario below
    // would fail with output that does not point to the cause.
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    struct Case {
        const char* name;
        // Other output may stand between these entries; only their order counts. An entry with
        // several keys, such as route 8 with has_apple=10, needs them side by side in the output,
        // so saving the route without the apples would fail.
        std::vector<std::string> lines;  // in this order in the output
    };
    // Each name stands for two files: tutorial-deck-end, for example, loads
    // tutorial-deck-end-save.txt as the prepared player and runs tutorial-deck-end.txt as the
    // script.
    const Case cases[] = {
        {"tutorial-garden-first",
         {"tree_start_time_0=100", "script tap @tree_0", "sound.effect apple.mp3",
          "kv.flush current_tutorial_route=8 has_apple=10", "script expect text 次は早速リンゴを使って",
          "kv.flush current_tutorial_route=9 levelup_machine_chara_id_0=-1 levelup_machine_status_0=2",
          "dialog.open EdenCharaSelectModalLayer", "sound.effect deck_drag.mp3", "kv.flush current_tutorial_route=10",
          "god_level=2", "dialog.open GodLevelUpModalLayer", "kv.flush current_tutorial_route=11",
          "script expect visible @arrow_to_gacha"}},
        {"tutorial-garden-back",
         {"scene.replace FadeTransition Scene EdenScene", "kv.flush current_tutorial_route=13",
          "scene.replace Scene PlayScene", "script expect visible tutorial_arrow"}},
        {"tutorial-deck-end",
         {"kv.flush current_tutorial_route=15", "kv.flush current_tutorial_route=16",
          "dialog.open LoginBonusModalLayer", "dialog.open HelpEdenModalLayer"}},
        {"tutorial-deck-change",
         {"script expect text 右下のデッキ編成ボタンをタップですぅ", "script drag", "sound.effect deck_drag.mp3",
          "kv.flush current_tutorial_route=14", "kv.flush current_tutorial_route=15",
          "kv.flush current_tutorial_route=16", "dialog.open LoginBonusModalLayer", "dialog.open HelpEdenModalLayer"}},
    };
    for (const Case& c : cases) {
        // Adds the scenario's name to each failure in this pass of the loop, since the checks
        // themselves do not mention it.
        SCOPED_TRACE(c.name);
        // Every case gets its own home directory, so no scenario starts from what the one before
        // it saved.
        const std::string home = testsupport::makeTempDir("ardelane-tutorial-scenario");
        const Outcome r = run("--home " + home + "/h --strict --save " + kScenarios + c.name + "-save.txt --script " +
                              kScenarios + c.name + ".txt");
        // A failure prints the last 3000 bytes of the output. The size test keeps the unsigned
        // subtraction from wrapping: 5000 bytes start at 2000, 1200 bytes start at 0.
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
        size_t at = 0;
        for (const std::string& line : c.lines) {
            // The search resumes where the last match began, not behind it, so two neighbouring
            // entries may be found in the same output line.
            const size_t found = r.out.find(line, at);
            EXPECT_NE(found, std::string::npos) << line;
            // A missing entry leaves the position alone, so the entries after it are still looked
            // for from the last match and one gap does not make all of them fail.
            if (found != std::string::npos) at = found;
        }
        EXPECT_EQ(r.out.find("warn."), std::string::npos);
        // The checks in the loop do not end the test when they fail, so the directory is removed
        // in that case as well.
        testsupport::removeTree(home);
    }
}

TEST(TutorialScenario, AFreshInstallPlaysTheBattleTutorialFromTheStageSelectToTheGarden) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string home = testsupport::makeTempDir("ardelane-tutorial-battle-first");
    // There is no --save here: the run begins in an empty home, which is what makes it a fresh
    // install.
    const Outcome r = run("--home " + home + "/h --strict --script " + kScenarios + "tutorial-battle-first.txt");
    EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    // In this order: the route steps and the scene changes around the guide's lines.
    const char* const lines[] = {
        "current_tutorial_route=3",
        "scene.replace FadeTransition Scene StageSelectScene",
        "script expect text まずは倒しに行く大罪を",
        "stage_select.start 1",
        "current_tutorial_route=4",
        "scene.replace FadeTransition Scene PlayScene",
        "current_tutorial_route=5",
        "script expect text 敵を攻撃して",
        "end_tutorial_extra_status_2=1",
        "end_tutorial_extra_status_2=2",
        "battle.enemy mid-boss id=1",
        "script expect text 制限時間内に倒してしまいましょう！",
        "battle.lost mid-boss id=1",
        "script expect text もう少しがんばってください～",
        "battle.kill id=1 coins=200",
        "current_tutorial_route=6",
        "battle.enemy mid-boss id=5",
        "battle.kill id=5 coins=207",
        "current_tutorial_route=7",
        "script expect text 次はエデンの園に行ってみましょ～",
        "scene.replace Scene EdenScene",
    };
    size_t at = 0;
    // Follows the same rule as the scenario loop above: the position moves only on a match, so
    // each failure names its own line.
    for (const char* line : lines) {
        const size_t found = r.out.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) at = found;
    }
    // After the second mid-boss the tutorial sends the player to the garden: no enemy follows.
    EXPECT_EQ(r.out.find("battle.enemy", r.out.find("battle.kill id=5 coins=207")), std::string::npos);
    EXPECT_EQ(r.out.find("warn."), std::string::npos);
    testsupport::removeTree(home);
}

}  // namespace
