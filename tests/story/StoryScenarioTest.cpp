// The story path as a player plays it, through `ardelane` under --strict.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

using Outcome = testsupport::RunnerOutcome;
const std::string& kRunner = testsupport::runnerPath();
const std::string& kScenarios = testsupport::scenariosDir();

Outcome run(const std::string& args) {
    return testsupport::runRunner(args);
}

size_t count(const std::string& text, const std::string& part) {
    return testsupport::countOf(text, part);
}

class StoryScenarioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        struct stat st {};
        // Fails with a hint when the program has not been built. A fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first";
        dir_ = testsupport::makeTempDir("ardelane-story-scenario");
    }
    void TearDown() override { testsupport::removeTree(dir_); }
    std::string dir_;
};

TEST_P(StoryScenarioTest, PlaysThroughUnderStrict) {
    // A home of its own keeps saved progress of one run out of the next. The channels after
    // --trace have to cover what is counted below. The script name is joined to the directory as
    // it stands, so scenariosDir() must end in a separator.
    const Outcome r = run("--home " + dir_ + "/home --strict --trace scene.show,opening,story,tutorial --script " +
                          kScenarios + GetParam());
    ASSERT_EQ(r.status, 0) << r.out;
    // One end of the openings, one first story, one stage select.
    EXPECT_EQ(count(r.out, "opening.end kFromFirstRun"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "story.end 2 kFromOpening"), 1u) << r.out;
    EXPECT_EQ(count(r.out, "scene.show Scene StageSelectScene"), 1u) << r.out;
    // Just the first-run script goes through the second opening; the script that skips must not
    // show it at all.
    EXPECT_EQ(count(r.out, "scene.show Scene Opening1Scene"),
              std::string(GetParam()) == "story-first-run.txt" ? 1u : 0u)
        << r.out;
}

// A plain TEST_F on a parameterized fixture: it runs once and must not call GetParam().
TEST_F(StoryScenarioTest, AContinuingPlayerReplaysASinOfTheRoute) {
    // Starts from a prepared save instead of playing up to that point.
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
