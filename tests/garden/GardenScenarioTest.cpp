// The garden visit played by `ardelane` under --strict from a prepared player: the battle's
// footer to the garden, a harvest into a nearly full storehouse, the storehouse's upgrade
// ending, the stone and back, the news board, a clock turned back, a pinch past 3x and a
// trip to the battle and back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The trace lines holding part, without their frame stamp.
std::vector<std::string> matching(const std::vector<std::string>& all, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : all)
        if (l.find(part) != std::string::npos)
            out.push_back(l.substr(l.find(']') == std::string::npos ? 0 : l.find(']') + 2));
    return out;
}

TEST(GardenScenarioTest, TheGardenVisitPlaysThroughUnderStrict) {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    const std::string home = testsupport::makeTempDir("ardelane-garden");
    const std::string args =
        "--strict --home " + home + "/home --save " + kScenarios + "garden-player.txt --script " + kScenarios +
        "garden-visit.txt --trace scene.replace,scene.push,scene.pop,dialog,sound.effect,analytics.view,warn";
    const testsupport::RunnerOutcome r = testsupport::runRunner(args);
    const std::string& out = r.out;
    testsupport::removeTree(home);
    ASSERT_EQ(r.status, 0) << out;
    std::vector<std::string> all = lines(out);
    // From the garden's first entry on (the title plays sounds of its own).
    size_t first = 0;
    while (first < all.size() && all[first].find("scene.replace Scene EdenScene") == std::string::npos) ++first;
    ASSERT_LT(first, all.size()) << out;
    const std::vector<std::string> before(all.begin(), all.begin() + static_cast<long>(first));
    all.erase(all.begin(), all.begin() + static_cast<long>(first));
    EXPECT_EQ(matching(before, "scene.replace Scene PlayScene").size(), 0u);

    // The battle footer's centre button replaces the battle with the garden at once, and the
    // garden's centre button goes back the same way.
    EXPECT_EQ(matching(all, "scene.replace Scene"),
              (std::vector<std::string>{"scene.replace Scene EdenScene", "scene.replace Scene PlayScene",
                                        "scene.replace Scene EdenScene"}));
    EXPECT_EQ(matching(before, "scene.replace FadeTransition Scene PlayScene").size(), 1u);
    // One harvest lands (three apples fit): the full storehouse shows at once, and again at
    // the second tap.
    EXPECT_EQ(matching(all, "sound.effect apple.mp3").size(), 1u);
    EXPECT_EQ(matching(all, "sound.effect alert.mp3").size(), 2u);
    EXPECT_EQ(matching(all, "scene.push FadeTransition Scene StageSelectScene").size(), 1u);
    EXPECT_EQ(matching(all, "dialog.open HelpEdenModalLayer").size(), 1u);
    // Views: the first entry, the return from the stage select (reported once), the second
    // entry after the battle.
    std::vector<std::string> gardenViews;
    for (const std::string& v : matching(all, "analytics.view"))
        if (v != "analytics.view バトル画面") gardenViews.push_back(v);
    EXPECT_EQ(gardenViews,
              (std::vector<std::string>{"analytics.view エデンの園画面", "analytics.view 石板",
                                        "analytics.view エデンの園画面", "analytics.view エデンの園画面"}));
    // The zoom reached 3x and came back with the same horizontal scroll after the battle (the
    // content is centred vertically again).
    const std::vector<std::string> views = matching(all, "EdenScrollView");
    ASSERT_EQ(views.size(), 2u) << out;
    for (const std::string& v : views) {
        EXPECT_NE(v.find("inner=(-3200, "), std::string::npos) << v;
        EXPECT_NE(v.find("innerSize=(3840 x 3408)"), std::string::npos) << v;
    }
}

}  // namespace
