// The shop as a player meets it, through the `ardelane` program under --strict: crystals
// short while upgrading the storehouse, the shop, purchases never answered, cancelled and
// completed, and the upgrade paid with the bought crystals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"

namespace {

TEST(ShopScenarioTest, ACrystalShortageEndsInTheShopAndThePurchasePaysTheUpgrade) {
    const std::string runner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";
    struct stat st {};
    ASSERT_EQ(::stat(runner.c_str(), &st), 0) << "build the ardelane target first: " << runner;
    const std::string dir = testsupport::makeTempDir("facilities-shop");
    const std::string scenarios = std::string(ARDELANE_TEST_DIR) + "/../app/scenarios/";
    const std::string cmd = runner + " --home " + dir + "/home --strict --trace billing,kv.flush,dialog --save " +
                            scenarios + "facilities-shop-player.txt --script " + scenarios +
                            "facilities-shop.txt 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    testsupport::removeTree(dir);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    // Three purchases started, one granted and consumed once.
    auto count = [&out](const std::string& what) {
        int found = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("] billing.purchase jp.ardelane.crystal_100"), 3) << out;
    EXPECT_EQ(count("] billing.consume jp.ardelane.crystal_100"), 1) << out;
    EXPECT_EQ(count("dialog.open SimpleModalLayer \"ご購入ありがとうございます"), 1) << out;
}

}  // namespace
