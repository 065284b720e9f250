// The `ardelane` program, in real time (the network answers in real time), from launch to the first screen, offline
// against its own loopback server: a fresh install answers the skip question, and a second run on the same save goes
// straight to the screen its route picks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace title_loading {
namespace {

const std::string& kRunner = testsupport::runnerPath();

// The requests the game sent whose address contains part.
size_t requests(const std::string& out, const std::string& part) {
    // Scans the captured output one line at a time, so both search strings must fall on the same
    // line for it to count; an http.request line and an address on some other line don't add up to
    // a hit.
    size_t n = 0, from = 0;
    while (from < out.size()) {
        size_t end = out.find('\n', from);
        // A last line without a newline still counts: end becomes the size of the text, from then
        // goes one past it, and the loop stops.
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(from, end - from);
        if (line.find(" http.request ") != std::string::npos && line.find(part) != std::string::npos) ++n;
        from = end + 1;
    }
    return n;
}

class RunnerEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st {};
        // A fatal failure in SetUp skips the test body, so an unbuilt program is reported here
        // with its path rather than as a failed run.
        ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
        dir_ = testsupport::makeTempDir("ardelane-e2e");
    }
    void TearDown() override { testsupport::removeTree(dir_); }
    std::string script(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path goes to the runner.
        std::ofstream(path) << text;
        return path;
    }
    std::string args(const std::string& scriptPath) const {
        // The home folder depends on dir_ alone, so two runs within one test share a save while
        // each test starts with an empty one. The http channel has to stay in the trace list, as
        // requests() counts its lines.
        return "--realtime --trace scene,dialog,runner,http,warn --home " + dir_ + "/home --script " + scriptPath;
    }
    std::string dir_;
};

TEST_F(RunnerEndToEndTest, AFreshInstallPlaysToTheSkipQuestionAndASecondRunGoesStraightToItsScreen) {
    // The first tap speeds up the title's intro, the 0.7 s wait lets it finish, and the second tap
    // leaves for the loading screen. Without the wait the second tap would fall into the intro and
    // be spent there.
    const std::string first = script("first.txt",
                                     "until scene TitleScene 2s\n"
                                     "tap 320,100\n"
                                     "wait 0.7s\n"
                                     "tap 320,100\n"
                                     "until scene LoadingScene 2s\n"
                                     "wait 1s\n"
                                     "expect text タップでスタート\n"
                                     "tap 320,100\n"
                                     "wait 0.5s\n"
                                     "expect trace dialog.open オープニングやストーリーを\n"
                                     "tap @btn_positive\n"
                                     "until scene StageSelectScene 2s\n"
                                     "expect trace scene.choice StageSelectScene(Mode::First)\n");
    const testsupport::RunnerOutcome a = testsupport::runRunner(args(first));
    ASSERT_EQ(a.status, 0) << a.out;
    // Real HTTP to the loopback server: the clock page and the fifteen tables, each once.
    EXPECT_EQ(requests(a.out, "/clock"), 1u) << a.out;
    // A sample of the list that includes its first and last file. A count of 0 would mean a
    // skipped table, 2 a repeated fetch.
    for (const char* f : {"config_data.json", "god_level_data.json", "login_bonus_table_data.json",
                          "stage_1_table_data.json", "stage_8_table_data.json"})
        EXPECT_EQ(requests(a.out, std::string("vivane/") + f), 1u) << f << "\n" << a.out;
    // Searched over the whole run, so an error that was shown and then got past would still be
    // caught.
    EXPECT_EQ(testsupport::countOf(a.out, "通信エラー"), 0u) << a.out;

    // The same steps as the first script up to the tap on the start prompt, but with no dialog to
    // answer before the stage screen.
    const std::string second = script("second.txt",
                                      "until scene TitleScene 2s\n"
                                      "tap 320,100\n"
                                      "wait 0.7s\n"
                                      "tap 320,100\n"
                                      "until scene LoadingScene 2s\n"
                                      "wait 1s\n"
                                      "expect text タップでスタート\n"
                                      "tap 320,100\n"
                                      "until scene StageSelectScene 2s\n"
                                      "expect trace scene.choice StageSelectScene(Mode::First)\n");
    // Must come after the first run, whose answer is in the save under the shared home folder.
    const testsupport::RunnerOutcome b = testsupport::runRunner(args(second));
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(testsupport::countOf(b.out, "オープニングやストーリーを"), 0u) << b.out;
}

TEST_F(RunnerEndToEndTest, AClockSixMinutesOffShowsTheErrorDialogAndTheRetryCompletes) {
    // The skew is 360 seconds, the six minutes of the test's name. It is set before the title so
    // the first clock check already sees it, and "net date" comes before the button tap so that
    // the retry gets the right time.
    const std::string path = script("skew.txt",
                                    "net skew 360\n"
                                    "until scene TitleScene 2s\n"
                                    "tap 320,100\n"
                                    "wait 0.7s\n"
                                    "tap 320,100\n"
                                    "until scene LoadingScene 2s\n"
                                    "wait 1s\n"
                                    "expect trace dialog.open 通信エラーが発生しました。\n"
                                    "net date\n"
                                    "tap @btn\n"
                                    "wait 1s\n"
                                    "expect text タップでスタート\n");
    const testsupport::RunnerOutcome r = testsupport::runRunner(args(path));
    ASSERT_EQ(r.status, 0) << r.out;
    // One clock request from the failed attempt and one from the retry. The last table is fetched
    // once, so one of the two attempts ended without asking for it.
    EXPECT_EQ(requests(r.out, "/clock"), 2u) << r.out;
    EXPECT_EQ(requests(r.out, "vivane/stage_8_table_data.json"), 1u) << r.out;
}

}  // namespace
}  // namespace title_loading
