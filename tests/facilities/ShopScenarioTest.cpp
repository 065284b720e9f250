// The shop as a player meets it, through the `ardelane` program under --strict: crystals
// short while upgrading the storehouse, the shop, purchases never answered, cancelled and
// completed, and the upgrade paid with the bought crystals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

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

TEST(ShopScenarioTest, AMachineLevelUpRaisesTheGodLevelAndARestoredPurchaseLeavesThePanelOpen) {
    const std::string& runner = testsupport::runnerPath();
    struct stat st {};
    ASSERT_EQ(::stat(runner.c_str(), &st), 0) << "build the ardelane target first: " << runner;
    const std::string dir = testsupport::makeTempDir("facilities-machines");
    const std::string& scenarios = testsupport::scenariosDir();
    const testsupport::RunnerOutcome r = testsupport::runRunner(
        "--home " + dir + "/home --strict --trace billing,kv.flush,dialog,analytics --save " + scenarios +
        "facilities-machines-player.txt --script " + scenarios + "facilities-machines.txt");
    const std::string& out = r.out;
    testsupport::removeTree(dir);
    EXPECT_EQ(r.status, 0) << out;
    // In this order: the slot bought, the life put in, the wait shortened, the god dialog and
    // the two messages, the ability raised, the restored purchase granted and thanked.
    const std::vector<std::string> inOrder = {
        // The slot and its price in one commit.
        "kv.flush has_crystal=705 levelup_machine_chara_id_1=-1 levelup_machine_status_1=2",
        "dialog.open SimpleConfirmModalLayer \"「ピコドリー」を\\n覚醒マシーンに入れます",
        "levelup_machine_status_1=3",
        "dialog.open SimpleConfirmModalLayer \"1クリスタルを使用して\\n時間を短縮しますか？\"",
        "analytics.event \"オーブ\" \"生命Lv\" \"時短\" 0",
        "analytics.event \"覚醒マシーン\" \"生命Lvアップ\" \"Lv2\" 0",
        "analytics.event \"エデンの園\" \"神Lvアップ\" \"Lv2\" 0",
        // The life's level, the freed slot and the god's level: one commit at the step's end.
        "kv.flush chara_level_13=2 doing_levelup_13=false god_level=2 levelup_machine_chara_id_1=-1",
        "dialog.open GodLevelUpModalLayer",
        "dialog.open SimpleModalLayer \"最大所持ソウルが\\n\\n40,000\\n\\nになりました！\"",
        "dialog.open SimpleModalLayer \"「ピコドリー」の\\n生命レベルがアップしました！",
        "kv.flush ability_level_1=2 has_ticket_3=0",
        "analytics.view 食料庫レベルアップ",
        "billing.deliver restored jp.ardelane.crystal_100",
        "purchase_granted_",
        "dialog.open SimpleModalLayer \"ご購入ありがとうございます",
    };
    size_t at = 0;
    for (const std::string& line : inOrder) {
        const size_t found = out.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) at = found;
    }
    auto count = [&out](const std::string& what) { return testsupport::countOf(out, what); };
    EXPECT_EQ(count("] billing.consume jp.ardelane.crystal_100"), 1u) << out;
    EXPECT_EQ(count("dialog.open GodLevelUpModalLayer"), 1u);
    EXPECT_EQ(count("dialog.open SimpleModalLayer \"ご購入ありがとうございます"), 1u);
}

}  // namespace
