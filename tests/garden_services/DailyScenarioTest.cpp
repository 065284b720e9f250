// The daily services played through `ardelane` from a prepared player, under --strict: the
// calendars of two days, the roulette without and with a video, the day's missions, the
// menu's switches and gift codes, and the help screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

TEST(DailyScenarioTest, TheDailyServicesPlayThroughFromAPreparedPlayer) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string dir = testsupport::makeTempDir("ardelane-services");
    const std::string args = "--strict --trace script,dialog --home " + dir + "/home --save " + kScenarios +
                             "services-player.save --script " + kScenarios + "services-daily.txt";
    const testsupport::RunnerOutcome r = testsupport::runRunner(args);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("dialog.open LoginBonusModalLayer"), std::string::npos);
    EXPECT_NE(out.find("今日も会えてよかったですぅ"), std::string::npos);
    testsupport::removeTree(dir);
}

}  // namespace
