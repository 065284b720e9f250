// The battle as a player plays it: the shipped scenarios run through `ardelane` from launch
// with their prepared players, under --strict (no warning may be recorded).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

using Outcome = testsupport::RunnerOutcome;
// This and the next line bind references, so the functions must return objects that outlive every
// test, not temporaries tied to a call.
const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

Outcome run(const std::string& args) {
    return testsupport::runRunner(args);
}

TEST(BattleScenario, ChainsKillsALostMidBossAndTheSinsBossClearPlayFromLaunch) {
    struct stat st {};
    // The fatal assert ends the test here when the runner binary is absent, before any case tries
    // to launch it.
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"battle-play",
         {" coins=5 diamonds=0", "battle.enemy mid-boss id=1 hp=1500", "battle.lost mid-boss id=1",
          "dialog.open LoseModalLayer", "battle.kill id=1 coins=200", "script expect visible btn_boss"}},
        {"battle-boss",
         {"battle.enemy boss id=1 hp=19650", "battle.intro boss 1", "dialog.open ClearModalLayer",
          "battle.leave StageSelectScene(Mode::Next)", "screen.show StageSelectScene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string home = testsupport::makeTempDir("ardelane-battle-scenario");
        // Each case gets a fresh home directory, so progress written by one scenario cannot reach
        // the next. The scenario directory is joined to the name with nothing in between, so it
        // has to end in a separator.
        const Outcome r = run("--home " + home + "/h --strict --save " + kScenarios + c.name + "-save.txt --script " +
                              kScenarios + c.name + ".txt");
        // A failure prints only the tail: a log of 5000 bytes is shown from byte 2000, a log under
        // 3000 bytes in full.
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
        // Each search starts again at the beginning of the log, so the expected lines prove
        // presence but not their order.
        for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line;
        EXPECT_EQ(r.out.find("warn."), std::string::npos);
        testsupport::removeTree(home);
    }
}

}  // namespace
