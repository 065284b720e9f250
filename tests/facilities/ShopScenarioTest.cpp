// The shop as a player meets it, through the `ardelane` program under --strict: crystals
// short while upgrading the storehouse, the shop, purchases never answered, cancelled and
// completed, and the upgrade paid with the bought crystals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

TEST(ShopScenarioTest, ACrystalShortageEndsInTheShopAndThePurchasePaysTheUpgrade) {
    const std::string& runner = testsupport::runnerPath();
    struct stat st {};
    ASSERT_EQ(::stat(runner.c_str(), &st), 0) << "build the ardelane target first: " << runner;
    const std::string dir = testsupport::makeTempDir("facilities-shop");
    const std::string& scenarios = testsupport::scenariosDir();
    const testsupport::RunnerOutcome r =
        testsupport::runRunner("--home " + dir + "/home --strict --trace billing,kv.flush,dialog --save " + scenarios +
                               "facilities-shop-player.txt --script " + scenarios + "facilities-shop.txt");
    const std::string& out = r.out;
    testsupport::removeTree(dir);
    EXPECT_EQ(r.status, 0) << out;
    // Three purchases started, one granted and consumed once.
    auto count = [&out](const std::string& what) { return testsupport::countOf(out, what); };
    EXPECT_EQ(count("] billing.purchase jp.ardelane.crystal_100"), 3u) << out;
    EXPECT_EQ(count("] billing.consume jp.ardelane.crystal_100"), 1u) << out;
    EXPECT_EQ(count("dialog.open SimpleModalLayer \"ご購入ありがとうございます"), 1u) << out;
}

}  // namespace
