// The whole game through `ardelane` under --strict, against its reference trace: what the
// screens, dialogs, stories and saves do, line by line, so that any change of behaviour on
// the way shows as a difference to review.
//
// After an intended change, write the references anew and review their diff:
//   ARDELANE_WRITE_REFERENCE=1 TZ=Asia/Tokyo build/tests/test_story --gtest_filter='WholeGame*'
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"

namespace {

// What the reference holds: screens, dialogs, stories and the openings, the first-scene and
// stage choices, the battle's turns (leaving, losing, introductions, notices), the gacha,
// purchases, every save (the tutorial route among them) and any warning.
const char* const kChannels =
    "screen.show,dialog.open,story.,opening.,scene.choice,stage_select.,battle.leave,battle.lost,battle.intro,"
    "battle.info,gacha.,chara_list.,billing.deliver,kv.flush,kv.durable,app.background,app.foreground,warn.";

struct Segment {
    const char* name;  // the scenario and its reference: <name>.txt, <name>.trace
    const char* save;  // a prepared player, or "" for a fresh install
    bool toTheEnding;  // plays the ending (whose closing picture the scenario dumps once)
};

// The whole game from a fresh install, and its stages again from a player past the tutorial
// who has already met the guide's later lessons, so that the roulette and the god's abilities
// are open.
const Segment kSegments[] = {
    {"whole-game", "", true},
    {"whole-game-stages", "whole-game-stages.save", true},
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The trace lines without their frame and time stamps (the reference is about what happens
// and in which order); the runner's own time line is taken out and handed back.
std::vector<std::string> traceOf(const std::string& out, std::string& timeLine) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(out)) {
        if (line.rfind("[f=", 0) != 0) continue;
        const size_t close = line.find("] ");
        if (close == std::string::npos) continue;
        std::string record = line.substr(close + 2);
        if (record.rfind("runner.time ", 0) == 0) {
            timeLine = record;
            continue;
        }
        lines.push_back(record);
    }
    return lines;
}

class WholeGameScenarioTest : public ::testing::TestWithParam<Segment> {
protected:
    void SetUp() override {
        struct stat st {};
        ASSERT_EQ(::stat(testsupport::runnerPath().c_str(), &st), 0) << "build the ardelane target first";
        dir_ = testsupport::makeTempDir("ardelane-whole-game");
    }
    void TearDown() override { testsupport::removeTree(dir_); }
    std::string dir_;
};

TEST_P(WholeGameScenarioTest, PlaysLikeItsReference) {
    const Segment& segment = GetParam();
    const std::string& scenarios = testsupport::scenariosDir();
    std::string args = "--home " + dir_ + "/home --strict --seed 21 --server " + scenarios + "whole-game-server" +
                       " --script " + scenarios + segment.name + ".txt --trace " + kChannels + ",runner.time";
    if (*segment.save) args += " --save " + scenarios + segment.save;
    const testsupport::RunnerOutcome r = testsupport::runRunner(args);
    if (r.status != 0) {
        // The runner's own message (its stderr comes in among the trace lines) and the end.
        std::string why;
        for (const std::string& line : linesOf(r.out))
            if (line.find("ardelane: ") != std::string::npos) why += line.substr(line.find("ardelane: ")) + "\n";
        FAIL() << "exit " << r.status << "\n"
               << why << "...\n"
               << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    }

    if (segment.toTheEnding) {
        // The ending plays once, with its closing picture, and leads to the title.
        EXPECT_EQ(testsupport::countOf(r.out, "image=\"story_fin.png\""), 1u);
        EXPECT_EQ(testsupport::countOf(r.out, "story.open 25 kFromEnding"), 1u);
        EXPECT_EQ(testsupport::countOf(r.out, "story.end 25 kFromEnding"), 1u);
    }
    // Every frame step commits the store at most once: an action's writes are never split
    // over two commits, which a kill between them could part. Going to the background and
    // coming back are events of their own between two steps, with one commit each.
    std::map<std::string, int> commits;  // by frame and event
    const std::vector<std::string> out = linesOf(r.out);
    int event = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string& line = out[i];
        if (line.find("] app.background") != std::string::npos || line.find("] app.foreground") != std::string::npos)
            ++event;
        const size_t close = line.find("] kv.flush");
        const size_t frameEnd = line.find(' ');
        if (line.rfind("[f=", 0) != 0 || close == std::string::npos || frameEnd == std::string::npos) continue;
        const char after = close + 10 < line.size() ? line[close + 10] : ' ';
        if (after != ' ') continue;  // another channel (kv.flush_failed)
        if (++commits[line.substr(3, frameEnd - 3) + "#" + std::to_string(event)] == 2)
            ADD_FAILURE() << "a second commit in one step: " << line;
    }
    EXPECT_FALSE(commits.empty());

    std::string timeLine;
    const std::vector<std::string> trace = traceOf(r.out, timeLine);
    ASSERT_FALSE(timeLine.empty()) << "the runner names its wall and virtual time";
    std::cout << "[ " << segment.name << " ] " << timeLine << "\n";
    RecordProperty("runner_time", timeLine);

    const std::string referencePath = std::string(ARDELANE_TEST_DIR) + "/story/" + segment.name + ".trace";
    if (std::getenv("ARDELANE_WRITE_REFERENCE") != nullptr) {
        std::ofstream out(referencePath, std::ios::binary | std::ios::trunc);
        for (const std::string& line : trace) out << line << "\n";
        GTEST_SKIP() << "wrote " << referencePath;
    }
    const std::vector<std::string> reference = linesOf(readFile(referencePath));
    ASSERT_FALSE(reference.empty()) << "no reference trace " << referencePath;
    size_t same = 0;
    while (same < trace.size() && same < reference.size() && trace[same] == reference[same]) ++same;
    if (same == trace.size() && same == reference.size()) return;
    std::ostringstream where;
    where << segment.name << ": the trace leaves its reference at line " << same + 1 << " of " << reference.size()
          << " (the run has " << trace.size() << " lines)\n";
    for (size_t i = same >= 3 ? same - 3 : 0; i < same + 4; ++i) {
        where << (i < same ? "  " : "- ") << (i < reference.size() ? reference[i] : "(end)") << "\n";
        if (i >= same) where << "+ " << (i < trace.size() ? trace[i] : "(end)") << "\n";
    }
    ADD_FAILURE() << where.str();
}

// The scenarios' stage tables are the shipped ones with every enemy and boss at 1 hit point
// (app/scenarios/whole-game-server-stages.py writes them): same rows, stories and rewards.
// The table with every "hp" and "boss_hp" value made "1" (std::regex is left out: GCC's
// warnings about its insides stop the sanitizer build).
std::string withOneHitPoint(std::string table) {
    for (const char* key : {"\"hp\": \"", "\"boss_hp\": \""}) {
        const std::string k = key;
        for (size_t at = table.find(k); at != std::string::npos; at = table.find(k, at + 1)) {
            const size_t from = at + k.size();
            size_t end = from;
            while (end < table.size() && table[end] >= '0' && table[end] <= '9') ++end;
            if (end > from && end < table.size() && table[end] == '"') table.replace(from, end - from, "1");
        }
    }
    return table;
}

TEST(WholeGameServedStagesTest, DifferFromTheShippedOnesOnlyInHitPoints) {
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        const std::string name = "stage_" + std::to_string(s) + "_table_data.json";
        const std::string shipped = readFile(std::string(ARDELANE_RESOURCE_DIR) + "/server/vivane/" + name);
        const std::string served = readFile(testsupport::scenariosDir() + "whole-game-server/vivane/" + name);
        ASSERT_NE(shipped.find("\"id\": 8,"), std::string::npos);
        EXPECT_EQ(served, withOneHitPoint(shipped)) << "run app/scenarios/whole-game-server-stages.py";
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, WholeGameScenarioTest, ::testing::ValuesIn(kSegments),
                         [](const ::testing::TestParamInfo<Segment>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

}  // namespace
