// The runner's scenario language: each command's reading, and bad lines named by number.
#include <gtest/gtest.h>

#include "testing/Scenario.h"

using pf::testing::Scenario;
using pf::testing::ScenarioStep;
using K = ScenarioStep::Kind;

// The comment and the blank line make no step, so the step at index i comes from text line i + 3.
// The indices used below depend on this order: a command put into the middle of the text shifts
// every index after it, while one added at the end leaves them alone.
TEST(Scenario, ReadsEveryCommand) {
    const char* text =
        "# comment\n"
        "\n"
        "wait 2.5s\n"
        "wait 90f\n"
        "until scene EdenScene 10s\n"
        "wait until scene PlayScene\n"
        "tap chara_container/row_0/line_2\n"
        "tap @btn_start\n"
        "tap 320,568.5\n"
        "drag 10,20 30,40 0.5s\n"
        "touch cancelled 1,2 1\n"
        "type box \"ABC 123\"\n"
        "background 3h\n"
        "video next watched\n"
        "purchase next cancel\n"
        "net skew 400\n"
        "expect scene TitleScene\n"
        "expect text \"タップでスタート\"\n"
        "expect trace sound.effect click.mp3\n"
        "expect visible panel/btn\n"
        "dump tree\r\n"
        "net timeout\n"
        "pinch 320,600 100 300\n"
        "pinch 320,600 300 50.5 1s\n"
        "clock -1d\n"
        "clock +90m\n"
        "video none\n"
        "video ready\n"
        "purchase next never\n"
        "purchase restore crystal_500\n"
        "random next 0 17 4294967295\n";
    std::vector<ScenarioStep> steps;
    std::string error;
    ASSERT_TRUE(Scenario::parse(text, steps, error)) << error;
    // One kind for each command line, in the order of the text. "until scene" and "wait until
    // scene" give the same kind, whereas "tap" gives Tap for a path or an @name and TapAt for a
    // point. The "dump tree" line ends in a carriage return and must still read as DumpTree.
    const K kinds[] = {K::Wait,     K::Wait,  K::UntilScene,  K::UntilScene, K::Tap,         K::Tap,
                       K::TapAt,    K::Drag,  K::Touch,       K::Type,       K::Background,  K::Video,
                       K::Purchase, K::Net,   K::ExpectScene, K::ExpectText, K::ExpectTrace, K::ExpectVisible,
                       K::DumpTree, K::Net,   K::Pinch,       K::Pinch,      K::Clock,       K::Clock,
                       K::Video,    K::Video, K::Purchase,    K::Purchase,   K::Random};
    // Stops the test on a wrong count, since the loop and the fixed indices below would otherwise
    // read past the end of the steps.
    ASSERT_EQ(steps.size(), std::size(kinds));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << steps[i].source;
    EXPECT_DOUBLE_EQ(steps[0].seconds, 2.5);
    // A wait given in frames stays a frame count in its own field and is not checked as seconds.
    EXPECT_EQ(steps[1].frames, 90);
    EXPECT_EQ(steps[2].target, "EdenScene");
    EXPECT_DOUBLE_EQ(steps[2].seconds, 10);
    // This line gives no time, so the 30 seconds are the parser's default for waiting on a scene.
    EXPECT_DOUBLE_EQ(steps[3].seconds, 30);
    EXPECT_EQ(steps[4].target, "chara_container/row_0/line_2");
    // The '@' stays in the target, which keeps a name distinct from a path such as the one in the
    // step before.
    EXPECT_EQ(steps[5].target, "@btn_start");
    EXPECT_EQ(steps[6].a, pf::Point(320, 568.5f));
    EXPECT_EQ(steps[7].b, pf::Point(30, 40));
    EXPECT_DOUBLE_EQ(steps[7].seconds, 0.5);
    EXPECT_EQ(steps[8].id, 1);
    EXPECT_EQ(steps[8].word, "cancelled");
    // The quotes are taken off and the space between them is kept as part of the text.
    EXPECT_EQ(steps[9].text, "ABC 123");
    EXPECT_DOUBLE_EQ(steps[10].seconds, 3 * 3600);
    EXPECT_EQ(steps[13].number, 400);
    EXPECT_EQ(steps[15].text, "タップでスタート");
    EXPECT_EQ(steps[16].target, "sound.effect");
    EXPECT_EQ(steps[16].text, "click.mp3");
    EXPECT_EQ(steps[3].line, 6);
    EXPECT_EQ(steps[19].word, "timeout");
    EXPECT_EQ(steps[20].a, pf::Point(320, 600));
    EXPECT_DOUBLE_EQ(steps[20].from, 100);
    EXPECT_DOUBLE_EQ(steps[20].to, 300);
    // The first pinch has no time and gets the default of half a second; the second one names its
    // own.
    EXPECT_DOUBLE_EQ(steps[20].seconds, 0.5);
    EXPECT_DOUBLE_EQ(steps[21].to, 50.5);
    EXPECT_DOUBLE_EQ(steps[21].seconds, 1);
    // The sign is kept, so a clock step can go backwards: -1d is -86400 seconds, and +90m below is
    // 5400.
    EXPECT_DOUBLE_EQ(steps[22].seconds, -86400);
    EXPECT_DOUBLE_EQ(steps[23].seconds, 5400);
    EXPECT_EQ(steps[24].word, "none");
    EXPECT_EQ(steps[25].word, "ready");
    EXPECT_EQ(steps[26].word, "never");
    EXPECT_EQ(steps[27].word, "restore");
    EXPECT_EQ(steps[27].target, "crystal_500");
    // 4294967295 is the largest value of 32 unsigned bits, so the reading must not pass through a
    // signed 32-bit number.
    EXPECT_EQ(steps[28].values, (std::vector<uint32_t>{0, 17, 4294967295u}));
}

TEST(Scenario, BadLinesAreNamedByNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is only a part of the expected error, so most rows leave out the line number.
    // Several values lie just past a limit: at 60 frames a second one hour is 216000 frames, so
    // 216001f is one too many, and 4294967296 would wrap to 0 in 32 bits.
    const Case cases[] = {
        {"wait\n", "line 1: expected: wait until scene NAME [TIME] or wait TIME"},
        {"wait 1s\nwait soon\n", "line 2: bad duration"},
        {"jump 3\n", "unknown command \"jump\""},
        {"tap @\n", "a name must follow '@'"},
        {"drag 1,2\n", "expected: drag X1,Y1 X2,Y2 [TIME]"},
        {"drag 1,2 3\n", "expected: drag X1,Y1 X2,Y2"},
        {"video next skipped\n", "expected: video next watched|closed|never"},
        {"purchase next maybe\n", "expected: purchase next ok|fail|cancel"},
        {"net skew soon\n", "expected: net skew SECONDS"},
        {"type box \"open\n", "unclosed quote"},
        {"expect nothing here\n", "expected: expect scene NAME|text TEXT|visible PATH|trace CHANNEL [TEXT]"},
        {"background -1h\n", "bad duration"},
        // Out of range: refused, never wrapped or run for hours.
        {"wait 1e300s\n", "line 1: bad duration (stepped frame by frame: at most 1h"},
        {"wait 216001f\n", "bad duration (stepped"},
        {"wait 61m\n", "bad duration (stepped"},
        {"drag 1,2 3,4 30000000s\n", "bad duration (stepped"},
        {"until scene EdenScene 2h\n", "bad time-out (at most 1h; units: ms, s, m, h, d"},
        {"background 101000d\n", "bad duration"},
        {"tap 1e30,5\n", "point out of range"},
        {"drag 1,2 3,1e7\n", "expected: drag X1,Y1 X2,Y2"},
        {"pinch 1,2 0 10\n", "expected: pinch CX,CY FROM TO [TIME] (distances above 0"},
        {"pinch 1,2 10 20 2h\n", "bad duration (stepped"},
        {"clock 1h\n", "expected: clock +TIME|-TIME"},
        {"clock -1e300s\n", "bad duration (at most 100 years; units: ms, s, m, h, d, or f for frames"},
        {"video maybe\n", "expected: video next watched|closed|never or video none|ready"},
        {"purchase next later\n", "expected: purchase next ok|fail|cancel|never"},
        {"random next 4294967296\n",
         "expected: random next V1 V2 ... (whole numbers 0 ... 4294967295), not \"4294967296\""},
        {"random next -1\n", "not \"-1\""},
    };
    for (const auto& c : cases) {
        std::vector<ScenarioStep> steps;
        std::string error;
        EXPECT_FALSE(Scenario::parse(c.text, steps, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " → " << error;
        // One bad line refuses the whole text: in "wait 1s" followed by "wait soon", the good
        // first step is not handed back either.
        EXPECT_TRUE(steps.empty());
    }
}

TEST(Scenario, RepeatBlocksNestAndKeepTheirLines) {
    const char* text =
        "repeat until scene StoryScene 30m\n"
        "  tap 320,568\n"
        "  repeat until trace battle.kill \"id=1 coins\" 10s\n"
        "    wait 1s\n"
        "  end\n"
        "end\n"
        "repeat until text \"次のストーリー まで\" 1h\n"
        "end\n"
        "wait 1s\n";
    std::vector<ScenarioStep> steps;
    std::string error;
    ASSERT_TRUE(Scenario::parse(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    const ScenarioStep& outer = steps[0];
    EXPECT_EQ(outer.kind, K::Repeat);
    EXPECT_EQ(outer.word, "scene");
    EXPECT_EQ(outer.target, "StoryScene");
    EXPECT_DOUBLE_EQ(outer.seconds, 1800);
    EXPECT_EQ(outer.line, 1);
    ASSERT_EQ(outer.body.size(), 2u);
    EXPECT_EQ(outer.body[0].kind, K::TapAt);
    EXPECT_EQ(outer.body[0].line, 2);
    const ScenarioStep& inner = outer.body[1];
    EXPECT_EQ(inner.kind, K::Repeat);
    EXPECT_EQ(inner.word, "trace");
    EXPECT_EQ(inner.target, "battle.kill");
    EXPECT_EQ(inner.text, "id=1 coins");
    EXPECT_DOUBLE_EQ(inner.seconds, 10);
    ASSERT_EQ(inner.body.size(), 1u);
    EXPECT_EQ(inner.body[0].line, 4);
    EXPECT_EQ(steps[1].word, "text");
    EXPECT_EQ(steps[1].text, "次のストーリー まで");
    // A block with nothing between "repeat" and "end" is accepted.
    EXPECT_TRUE(steps[1].body.empty());
    EXPECT_EQ(steps[2].kind, K::Wait);
    EXPECT_EQ(steps[2].line, 9);

    struct Case {
        const char* text;
        const char* message;
    };
    const Case bad[] = {
        {"end\n", "line 1: \"end\" without a \"repeat\""},
        {"wait 1s\nrepeat until scene PlayScene 1m\nwait 1s\n", "line 2: \"repeat\" without its \"end\""},
        {"repeat until scene PlayScene\nend\n", "line 1: expected: repeat until scene NAME|text TEXT|trace"},
        {"repeat while scene PlayScene 1m\nend\n", "expected: repeat until"},
        {"repeat until sound x 1m\nend\n", "expected: repeat until"},
        {"repeat until scene PlayScene 2h\nend\n", "bad time limit (above 0, at most 1h; units: ms, s, m, h, d"},
        {"repeat until trace battle.kill 0s\nend\n", "bad time limit"},
        {"repeat until scene A 1m\nrepeat until scene B 1m\nend\nwait soon\nend\n", "line 4: bad duration"},
    };
    // These parses reuse the vector that still holds the three steps from above, so the first row
    // also shows that a failed parse empties it. The references outer and inner point into that
    // vector and must not be used from here on.
    for (const auto& c : bad) {
        EXPECT_FALSE(Scenario::parse(c.text, steps, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " → " << error;
        EXPECT_TRUE(steps.empty());
    }
}

TEST(Scenario, TheHelpPrintsTheFormsTheErrorsName) {
    // Each form an error names as expected is one that the help lists, word for word; the
    // forms once missing from the help are there.
    const std::string help = Scenario::help();
    // Each line is malformed in a way that makes the parser answer with the forms it expected.
    for (const char* line : {"touch sideways 1,2\n", "wait until scene\n", "net later\n", "purchase next\n",
                             "repeat until scene X\nend\n", "dump\n", "video\n", "until nothing\n"}) {
        std::vector<ScenarioStep> steps;
        std::string error;
        ASSERT_FALSE(Scenario::parse(line, steps, error)) << line;
        const size_t at = error.find("expected: ");
        ASSERT_NE(at, std::string::npos) << line << " → " << error;
        // Skips the 10 characters of "expected: " and stops before the last space, bracket and
        // quote that open the quoted part of the error. If there is no such part, the length is
        // huge and substr takes the rest of the error.
        std::string forms = error.substr(at + 10, error.rfind(" (\"") - at - 10);
        // Splits the forms at " or ". With "wait until scene NAME [TIME] or wait TIME" the first
        // form ends at 28 and the second starts at 32.
        for (size_t from = 0; from <= forms.size();) {
            size_t or_ = forms.find(" or ", from);
            const std::string form = forms.substr(from, or_ == std::string::npos ? std::string::npos : or_ - from);
            // The two spaces before and the line break after make the form run to the end of a
            // help line, so the mere beginning of a longer line does not match.
            EXPECT_NE(help.find("  " + form + "\n"), std::string::npos) << line << " → " << form;
            // The last form has no " or " after it. Without this exit, npos + 4 would wrap to 3
            // and the loop would never end.
            if (or_ == std::string::npos) break;
            from = or_ + 4;
        }
    }
    EXPECT_NE(help.find("  touch began|moved|ended|cancelled X,Y [ID]\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  wait until scene NAME [TIME]\n"), std::string::npos) << help;
    EXPECT_NE(help.find("90f (frames, 60 a second)"), std::string::npos) << help;
}
