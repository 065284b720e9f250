// The `ardelane` program as a process: a short scenario from launch, its trace, and the exit
// status of a step that cannot be done.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlatformFixture.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

const std::string kRunner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";

Outcome run(const std::string& args) {
    Outcome r;
    std::string cmd = kRunner + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st {};
        ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
        dir_ = testsupport::makeTempDir("ardelane-runner");
    }
    void TearDown() override { testsupport::removeTree(dir_); }
    std::string script(const std::string& text) {
        std::string path = dir_ + "/scenario" + std::to_string(++scripts_) + ".txt";
        std::ofstream(path) << text;
        return path;
    }
    std::string home() const { return dir_ + "/home"; }
    std::string dir_;
    int scripts_ = 0;
};

}  // namespace

TEST_F(RunnerTest, AScenarioFromLaunchPrintsItsTrace) {
    std::string path = script(
        "# launch to the title, look around, step away and come back\n"
        "until scene TitleScene 2s\n"
        "expect scene TitleScene\n"
        "wait 30f\n"
        "tap 320,568\n"
        "background 2h\n"
        "expect trace kv.flush last_play_time\n"
        "dump tree\n");
    Outcome r = run("--home " + home() + " --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    const char* expected[] = {
        "android.log 3 main ardelane_app_init",  // the load hook, before launch
        "jni.call GoogleAnalytics.setup",
        "jni.call AdMob.showBanner",
        "scenefile.load scenes/TitleScene.csb",
        "screen.show TitleScene",
        "script tap 320,568",
        "app.background",
        "kv.flush",
        "app.foreground",
        "TitleScene name=\"TitleScene\"",  // the tree dump
    };
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.out;
        at = found;
    }
    EXPECT_NE(r.out.find("[f=000000 t=0.000] "), std::string::npos);
}

TEST_F(RunnerTest, FailuresExitNonZeroWithAClearMessage) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + script("wait 5f\nexpect scene Nowhere\n"), 1,
         "line 2: expect scene Nowhere: the screen is TitleScene"},
        {"--script " + dir_ + "/none.txt", 2, "cannot open the scenario"},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--res " + dir_ + "/no-such-folder", 3, "missing resource folder"},
        {"--script " + script("tap @no_such_button\n"), 1, "no node @no_such_button on TitleScene"},
        // Each prepared player needs a home of its own (a later --home wins).
        {"--home " + dir_ + "/fresh1 --save " + script("route 16\ncoins 10 20\n"), 2,
         ".txt: line 2: coins: expected one number"},
        {"--home " + dir_ + "/fresh2 --save " + script("route 16\ncoins 1000000000\n"), 2,
         ".txt: line 2: coins: 1000000000 is above the coin cap"},
        {"--save " + dir_ + "/none.txt", 2, "none.txt: cannot open the player description"},
        // Refused when the move would take the clock out of its range, before anything moves.
        {"--start 2100-01-01 --script " + script("background 36500d\nbackground 36500d\nbackground 36500d\n"), 2,
         "line 2: background 36500d: the clock would leave its range (1677-09-22T00:00:00Z to 2262-04-10T00:00:00Z)"},
        {"--start 2262-04-09 --script " + script("clock +2d\n"), 2,
         "line 1: clock +2d: the clock would leave its range"},
    };
    for (const auto& c : cases) {
        Outcome r = run("--home " + home() + " --trace none " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(RunnerTest, APreparedPlayerIsWhereTheGameStarts) {
    // Route 7 opens the garden after the loading screen's tap; the home is then taken.
    std::string save = script("route 7  # the garden tutorial\ncoins 300\n");
    std::string path = script(
        "until scene TitleScene 2s\n"
        "tap 320,100\n"
        "wait 0.7s\n"
        "tap 320,100\n"
        "until scene LoadingScene 2s\n"
        "wait 1s\n"
        "tap 320,100\n"
        "until scene EdenScene 3s\n");
    Outcome r = run("--home " + home() + " --strict --trace runner.save,screen --save " + save + " --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("runner.save " + save + " (2 keys)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screen.show EdenScene"), std::string::npos) << r.out;

    Outcome again = run("--home " + home() + " --trace none --frames 1 --save " + save);
    EXPECT_EQ(again.status, 2) << again.out;
    EXPECT_NE(again.out.find("--save needs a fresh home: " + home() + " holds a player already"), std::string::npos)
        << again.out;
}

TEST_F(RunnerTest, BadInputIsRefusedBeforeLaunchWithOneLine) {
    std::string file = dir_ + "/a-file";
    std::ofstream(file) << "x";
    // Not writable even for a user whom permission bits do not bind.
    const std::string locked = "/proc";
    std::string big = dir_ + "/big.txt";
    std::ofstream(big) << std::string(2 << 20, '#');
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--frames 2147483648", "--frames 2147483648: needs a whole number of frames from 0 to 216000"},
        {"--frames -1", "--frames -1: needs a whole number"},
        {"--seconds 1e300", "--seconds 1e300: needs a duration of at most an hour"},
        {"--seconds 2h", "--seconds 2h: needs a duration of at most an hour"},
        {"--seed 18446744073709551616", "--seed 18446744073709551616: needs a whole number"},
        {"--script " + script("wait 1s\nwait 1e300s\n"), "line 2: bad duration (stepped frame by frame: at most 1h"},
        {"--script " + script("drag 1,2 3,4 30000000s\n"), "line 1: bad duration (stepped"},
        {"--script " + dir_, dir_ + ": not a regular file"},
        {"--script /dev/zero", "/dev/zero: not a regular file"},
        {"--script " + big, "big.txt: larger than 1024 KiB"},
        {"--save " + big, "big.txt: larger than 1024 KiB"},
        {"--home ''", "--home needs a folder, not an empty text"},
        {"--home " + file, "--home " + file + " is not a folder"},
        {"--home " + locked, "--home " + locked + " is not writable"},
        {"--home " + locked + "/inner", "--home /proc/inner cannot be made: /proc is not writable"},
        {"--home " + file + "/inner", "cannot be made: " + file + " is not a folder"},
        // A zone name is looked up only inside the zone database.
        {"--tz Nowhere/Bogus", "--tz Nowhere/Bogus: not a zone of the zone database"},
        {"--tz ../../etc/passwd", "--tz ../../etc/passwd: not a zone"},
        // The wall clock counts nanoseconds in 64 bits: beyond 2262 it would wrap to 1677.
        {"--start 2300-01-01", "--start 2300-01-01: outside the clock's range (1677-09-22T00:00:00Z to 2262-04-10"},
        {"--start 9999-12-31", "--start 9999-12-31: outside the clock's range"},
        {"--start 999999999999", "--start 999999999999: outside the clock's range"},
    };
    for (const auto& c : cases) {
        for (const char* strict : {"", " --strict"}) {
            Outcome r = run("--home " + home() + " --trace all" + strict + " " + c.args);
            EXPECT_EQ(r.status, 2) << c.args << strict << "\n" << r.out;
            // One line, and nothing ran: the trace would start with the load hook's log line.
            EXPECT_EQ(r.out.rfind("ardelane: ", 0), 0u) << c.args << "\n" << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
            EXPECT_EQ(r.out.find("runner.clock"), std::string::npos) << c.args << "\n" << r.out;
        }
    }
}

TEST_F(RunnerTest, ARunWithoutASeedNamesTheOneItDrew) {
    // Two runs draw two seeds; --seed with the printed one replays the draw.
    auto seedOf = [](const std::string& out) {
        size_t at = out.find("runner.seed ");
        return at == std::string::npos ? std::string() : out.substr(at + 12, out.find('\n', at) - at - 12);
    };
    Outcome a = run("--home " + home() + " --frames 1 --trace runner.seed");
    Outcome b = run("--home " + home() + " --frames 1 --trace runner.seed");
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_FALSE(seedOf(a.out).empty()) << a.out;
    EXPECT_NE(seedOf(a.out), seedOf(b.out));
    Outcome c = run("--home " + home() + " --frames 1 --trace runner.seed --seed " + seedOf(a.out));
    EXPECT_EQ(seedOf(c.out), seedOf(a.out)) << c.out;
    Outcome d = run("--home " + home() + " --frames 1 --trace runner.seed --seed 42");
    EXPECT_NE(d.out.find("runner.seed 42\n"), std::string::npos) << d.out;
}

TEST_F(RunnerTest, NetTimeoutHasTheSameOutcomeOnEveryRun) {
    // The loading screen sends one table request a frame; the stall starts in the middle
    // of them. Which ones hang must not depend on when the worker thread gets to them.
    std::string path = script(
        "until scene TitleScene 2s\n"
        "tap 320,100\n"
        "wait 0.7s\n"
        "tap 320,100\n"
        "wait 6f\n"
        "net timeout\n"
        "wait 40s\n"
        "net online\n"
        "wait 5s\n");
    // The trace without the server's port, which differs from run to run.
    auto lines = [](std::string out) {
        std::vector<std::string> kept;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            size_t at = line.find("127.0.0.1:");
            if (at != std::string::npos) line.erase(at + 10, line.find('/', at) - at - 10);
            kept.push_back(line);
        }
        return kept;
    };
    std::vector<std::string> first;
    for (int round = 0; round < 6; ++round) {
        Outcome r =
            run("--home " + dir_ + "/net" + std::to_string(round) + " --seed 7 --trace http,dialog --script " + path);
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> got = lines(r.out);
        if (round == 0) {
            first = got;
            continue;
        }
        ASSERT_EQ(got.size(), first.size()) << "run " << round << "\n" << r.out;
        for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], first[i]) << "run " << round << ", line " << i;
    }
    // Requests sent before the stall were answered (also the one sent in its frame), the one
    // sent after it hung until its time-out; the loading screen then stops at its dialog.
    size_t answered = 0, hung = 0;
    for (const std::string& line : first) {
        answered += line.find("http.response 200") != std::string::npos;
        hung +=
            line.find("http.response -1") != std::string::npos && line.find("Timeout was reached") != std::string::npos;
    }
    EXPECT_GE(answered, 3u);
    EXPECT_EQ(hung, 1u);
}

TEST_F(RunnerTest, AMovedDeviceClockIsCaughtByTheClockCheck) {
    // The clock page keeps the true time: six minutes ahead fails the loading screen's check.
    std::string path = script(
        "until scene TitleScene 2s\n"
        "clock +6m\n"
        "tap 320,100\n"
        "wait 0.7s\n"
        "tap 320,100\n"
        "until scene LoadingScene 2s\n"
        "wait 1s\n"
        "expect trace dialog.open 通信エラーが発生しました。\n"
        "clock -6m\n"
        "tap @btn\n"
        "wait 1s\n"
        "expect text タップでスタート\n");
    Outcome r = run("--home " + home() + " --trace device,dialog --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("device.clock +360s"), std::string::npos) << r.out;
}

TEST_F(RunnerTest, TraceFilterAndHelp) {
    Outcome r = run("--home " + home() + " --frames 10 --trace scene,screen");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("screen.show TitleScene"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("jni.call"), std::string::npos) << r.out;
    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("machine.N locked|empty|working ID TIME|done ID TIME"), std::string::npos);
}

namespace {

// The uptime of the first output line holding both parts, or -1.
double timeOfLine(const std::string& out, const std::string& a, const std::string& b = "") {
    size_t from = 0;
    while (from < out.size()) {
        size_t end = out.find('\n', from);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(from, end - from);
        size_t t = line.find(" t=");
        if (t != std::string::npos && line.find(a) != std::string::npos &&
            (b.empty() || line.find(b) != std::string::npos))
            return std::stod(line.substr(t + 3));
        from = end + 1;
    }
    return -1;
}

}  // namespace

TEST_F(RunnerTest, NetTimeoutLeavesRequestsHangingUntilTheClientsTimeOut) {
    // The title's start tap leads to loading, whose first request is the clock page.
    std::string path = script(
        "net timeout\n"
        "wait 10s\n"
        "tap 320,568\n"
        "until scene LoadingScene 5s\n"
        "wait 59s\n"
        "wait 2s\n"
        "expect trace http.response Timeout was reached\n"
        "net online\n");
    Outcome r = run("--home " + home() + " --trace http,script,dialog --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    double sent = timeOfLine(r.out, "http.request", "/clock");
    double failed = timeOfLine(r.out, "http.response -1", "/clock");
    ASSERT_GE(sent, 0) << r.out;
    ASSERT_GE(failed, 0) << r.out;
    // Nothing came back in between, and the failure arrives at the read time-out (60 s).
    EXPECT_EQ(r.out.find("http.response 200"), std::string::npos) << r.out;
    EXPECT_GE(failed - sent, 60.0) << r.out;
    EXPECT_LT(failed - sent, 60.1) << r.out;
    EXPECT_GT(timeOfLine(r.out, "script wait 2s"), sent + 59) << r.out;  // still hanging a second before
    EXPECT_GE(timeOfLine(r.out, "dialog.open"), failed) << r.out;        // the game tells the player
}

TEST_F(RunnerTest, StartSetsTheWallClocksFirstInstant) {
    // 2026-03-01 04:59 in Tokyo, four ways; the game's own requests carry the clock.
    struct Case {
        std::string args;
        std::string clock;
    };
    const Case cases[] = {
        {"--start 2026-03-01T04:59:00+09:00", "runner.clock 2026-03-01T04:59:00 Asia/Tokyo (1772308740)"},
        {"--start 1772308740", "runner.clock 2026-03-01T04:59:00 Asia/Tokyo (1772308740)"},
        {"--start \"2026-03-01 04:59\"", "runner.clock 2026-03-01T04:59:00 Asia/Tokyo (1772308740)"},
        {"--start 2026-02-28T19:59Z", "runner.clock 2026-03-01T04:59:00 Asia/Tokyo (1772308740)"},
        {"--tz UTC --start 2026-02-28T19:59", "runner.clock 2026-02-28T19:59:00 UTC (1772308740)"},
        {"--tz UTC --start 2026-03-01T04:59-0500", "runner.clock 2026-03-01T09:59:00 UTC (1772359140)"},
        {"", "runner.clock 2026-01-15T12:00:00 Asia/Tokyo (1768446000)"},
    };
    for (const auto& c : cases) {
        Outcome r = run("--home " + home() + " --frames 1 --trace runner.clock " + c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.clock), std::string::npos) << c.args << "\n" << r.out;
    }
    std::string path = script(
        "wait 10s\n"
        "tap 320,568\n"
        "until scene LoadingScene 5s\n"
        "expect trace http.request config_data.json?nocache=1772308750\n");
    Outcome r = run("--home " + home() + " --trace none --start 1772308740 --script " + path);
    EXPECT_EQ(r.status, 0) << r.out;

    for (const char* bad :
         {"2026-02-30", "2026-13-01", "2026-03-01T24:00", "tomorrow", "2026-03-01T04:59+9", "1772308740.5", ""}) {
        Outcome b = run("--home " + home() + " --trace none --start '" + std::string(bad) + "'");
        EXPECT_EQ(b.status, 2) << bad << "\n" << b.out;
        EXPECT_NE(b.out.find("--start needs"), std::string::npos) << bad << "\n" << b.out;
    }
}

TEST_F(RunnerTest, TheServedFolderAndTheTimeLine) {
    // A served folder that lacks the settings table: the loading screen asks for it there,
    // not in the shipped one.
    const std::string served = dir_ + "/served";
    ASSERT_EQ(std::system(("cp -r " + std::string(ARDELANE_RESOURCE_DIR) + "/server " + served + " && rm " + served +
                           "/vivane/config_data.json")
                              .c_str()),
              0);
    const std::string tapToLoad = script("until scene TitleScene 2s\ntap 320,100\nwait 0.7s\ntap 320,100\nwait 2s\n");
    Outcome r = run("--home " + home() + " --server " + served + " --script " + tapToLoad +
                    " --trace http.response,runner.time");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("http.response 404"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("config_data.json"), std::string::npos) << r.out;
    // The last record: wall against virtual time (the 2.7 s stepped and the frames around them).
    const size_t time = r.out.find("runner.time wall ");
    ASSERT_NE(time, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", virtual 2.8 s (stepped 2.8 s): ", time), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("x real time (stepped ", time), std::string::npos) << r.out;

    Outcome missing = run("--home " + home() + " --server " + dir_ + "/nowhere --frames 1");
    EXPECT_EQ(missing.status, 2) << missing.out;
    EXPECT_NE(missing.out.find("--server " + dir_ + "/nowhere is not a folder"), std::string::npos) << missing.out;
    Outcome help = run("--help");
    EXPECT_NE(help.out.find("--server DIR"), std::string::npos);
    EXPECT_NE(help.out.find("repeat until scene NAME|text TEXT|trace CHANNEL [TEXT] LIMIT"), std::string::npos);
}

TEST_F(RunnerTest, AMovedClockIsNoTimeLivedAndAnErrorStartsALineOfItsOwn) {
    // stdout and stderr go to one pipe: the trace printed so far comes out before the error.
    Outcome r = run("--home " + home() + " --trace all --script " +
                    script("until scene TitleScene 2s\nwait 1s\nclock -1d\nwait 1s\nexpect scene Nowhere\n"));
    EXPECT_EQ(r.status, 1) << r.out;
    const size_t error = r.out.find("ardelane: line 5: expect scene Nowhere");
    ASSERT_NE(error, std::string::npos) << r.out;
    ASSERT_LT(r.out.find("] script expect scene Nowhere\n"), error) << r.out;
    EXPECT_EQ(r.out[error - 1], '\n') << r.out;
    EXPECT_EQ(r.out.find("ardelane: ", error + 1), std::string::npos) << r.out;
    // Two seconds and the frames around them were lived, whatever the device's clock says.
    const size_t time = r.out.find("runner.time wall ");
    ASSERT_NE(time, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", virtual 2.", time), std::string::npos) << r.out.substr(time);
}
