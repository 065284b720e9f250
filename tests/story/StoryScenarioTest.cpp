// The story path as a player plays it, through `ardelane` under --strict.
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

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoryScenarioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        struct stat st {};
        ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first";
        dir_ = testsupport::makeTempDir("ardelane-story-scenario");
    }
    void TearDown() override { testsupport::removeTree(dir_); }
    std::string dir_;
};

TEST_P(StoryScenarioTest, PlaysThroughUnderStrict) {
    const Outcome r = run("--home " + dir_ + "/home --strict --trace scene.show,opening,story,tutorial --script " +
                          kScenarios + GetParam());
    ASSERT_EQ(r.status, 0) << r.out;
    // One end of the openings, one first story, one stage select.
    EXPECT_EQ(count(r.out, "opening.end kFromFirstRun"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "story.end 2 kFromOpening"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "scene.show Scene StageSelectScene"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "scene.show Scene Opening1Scene"),
              std::string(GetParam()) == "story-first-run.txt" ? 1u : 0u)
        << r.out;
}

TEST_F(StoryScenarioTest, AContinuingPlayerReplaysASinOfTheRoute) {
    const Outcome r = run("--home " + dir_ + "/home --strict --save " + kScenarios +
                          "stage-select-continue.save --trace scene.show,stage_select --script " + kScenarios +
                          "stage-select-continue.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(count(r.out, "stage_select.start 1"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "scene.show Scene PlayScene"), 1u) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StoryScenarioTest,
                         ::testing::Values("story-first-run.txt", "story-skip-openings.txt"));

}  // namespace
