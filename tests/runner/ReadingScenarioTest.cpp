// The scenario that shows a scenario writer's tools (app/scenarios/runner-reading.txt): a
// dialog's button by path, a traced miss, the read.* channels, and a replay by seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

// The trace as a replay must repeat it: all but the embedded server's port, which the
// system hands out, and runner.time, which holds the run's wall time.
std::string replayed(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("] runner.time ") != std::string::npos) continue;
        for (size_t at = line.find("127.0.0.1:"); at != std::string::npos; at = line.find("127.0.0.1:", at + 1)) {
            const size_t end = line.find_first_not_of("0123456789", at + 10);
            line.erase(at + 10, (end == std::string::npos ? line.size() : end) - at - 10);
        }
        kept += line + "\n";
    }
    return kept;
}

TEST(ReadingScenario, ShowsWhatTheScreenShowsAndReplaysByteForByte) {
    const std::string dir = testsupport::makeTempDir("ardelane-reading");
    auto play = [&](const std::string& home, const std::string& seed) {
        return testsupport::runRunner("--home " + dir + "/" + home + " --strict --trace all --seed " + seed +
                                      " --script " + testsupport::scenariosDir() + "runner-reading.txt");
    };
    const testsupport::RunnerOutcome first = play("a", "21");
    ASSERT_EQ(first.status, 0) << first.out;
    const char* inOrder[] = {
        "touch.miss 320,100",
        "read.loading タップでスタート",
        "dialog.open SimpleConfirmModalLayer",
        "script tap SimpleConfirmModalLayer/SimpleConfirmModalNode/container/btn_negative",
        "dialog.close SimpleConfirmModalLayer",
        "screen.show Opening0Scene",
        "read.story 憤怒の大罪の気配が強くなってきました。（第1話）",
        "read.story 我こそは憤怒の悪魔。神よ、ここで朽ち果てるがよい。",
        "screen.show StageSelectScene",
        "read.header 0 | 0 | 0",
        "read.guide 神様、インストールありがとうございますぅ",
    };
    size_t at = 0;
    for (const char* line : inOrder) {
        const size_t found = first.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << first.out;
        at = found;
    }
    // One seed, one trace; another seed, another (so the comparison sees what the seed rules).
    const testsupport::RunnerOutcome again = play("b", "21");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(replayed(again.out), replayed(first.out));
    const testsupport::RunnerOutcome other = play("c", "22");
    ASSERT_EQ(other.status, 0) << other.out;
    EXPECT_NE(replayed(other.out), replayed(first.out));
    testsupport::removeTree(dir);
}

}  // namespace
