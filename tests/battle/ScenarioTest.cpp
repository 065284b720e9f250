// The battle as a player plays it: the shipped scenarios run through `ardelane` from launch
// with their prepared players, under --strict (no warning may be recorded).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"

namespace {

const std::string kRunner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";
const std::string kScenarios = std::string(ARDELANE_TEST_DIR) + "/../app/scenarios/";

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& args) {
    Outcome r;
    FILE* p = popen((kRunner + " " + args + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(BattleScenario, ChainsKillsALostMidBossAndTheSinsBossClearPlayFromLaunch) {
    struct stat st {};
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
        const Outcome r = run("--home " + home + "/h --strict --save " + kScenarios + c.name + "-save.txt --script " +
                              kScenarios + c.name + ".txt");
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
        for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line;
        EXPECT_EQ(r.out.find("warn."), std::string::npos);
        testsupport::removeTree(home);
    }
}

}  // namespace
