// The deck bar and the economy beside the fight as a player uses them: the shipped scenario
// runs through `ardelane` from launch with its prepared player, under --strict.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

// Runs the built runner as a separate process with a fresh home directory, a prepared save and a
// script, then judges the run by its exit status and by searching its captured output.
const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

TEST(DeckScenario, IdleCoinsTheLongPressASkillThePanelThePresentBoxAndTheBoostPlayFromLaunch) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string home = testsupport::makeTempDir("ardelane-deck-scenario");
    // File names are appended straight to kScenarios, so that path has to end with a separator.
    const std::string args = "--home " + home + "/h --strict --save " + kScenarios + "deck-economy-save.txt --script " +
                             kScenarios + "deck-economy.txt";
    const testsupport::RunnerOutcome r = testsupport::runRunner(args);
    const std::string& out = r.out;
    // On failure only the last 3000 characters are printed: an output of 5000 starts at 2000. The
    // size test keeps the unsigned subtraction from wrapping on short output.
    EXPECT_EQ(r.status, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    // Each text must occur somewhere; their order is not checked.
    for (const std::string line :
         {"sound.effect coin.mp3", "ソウル手に入れました\"", "chare_use_skill_1=true current_skill_charge_1=0",
          "sound.effect skill.mp3", "chare_use_skill_1=false", "using_boost=true",
          "script expect visible boost/btn/flash", "動画を見て\\n100ソウル\\n取得しますか？",
          "battle.video no close report"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    EXPECT_EQ(out.find("warn."), std::string::npos);
    testsupport::removeTree(home);
}

}  // namespace
