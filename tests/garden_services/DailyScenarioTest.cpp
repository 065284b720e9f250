// The daily services played through `ardelane` from a prepared player, under --strict: the
// calendars of two days, the roulette without and with a video, the day's missions, the
// menu's switches and gift codes, and the help screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"

namespace {

const std::string kRunner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";
const std::string kScenarios = std::string(ARDELANE_TEST_DIR) + "/../app/scenarios/";

TEST(DailyScenarioTest, TheDailyServicesPlayThroughFromAPreparedPlayer) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string dir = testsupport::makeTempDir("ardelane-services");
    const std::string cmd = kRunner + " --strict --trace script,dialog --home " + dir + "/home --save " + kScenarios +
                            "services-player.save --script " + kScenarios + "services-daily.txt 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    } else {
        ADD_FAILURE() << "cannot run " << kRunner;
    }
    EXPECT_NE(out.find("dialog.open LoginBonusModalLayer"), std::string::npos);
    EXPECT_NE(out.find("今日も会えてよかったですぅ"), std::string::npos);
    testsupport::removeTree(dir);
}

}  // namespace
