// Every table manager fed mutated versions of its shipped table: truncated, bytes
// flipped, invalid UTF-8, values of the wrong type, huge numbers, missing keys, rows
// that are no objects, deep nesting. Bounded and seeded: the same cases every run.
// Nothing may crash or trip a sanitizer, and a file that no longer parses must read
// as an empty table.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Manager/AttackLevelDataManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/EnemyTableDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/HelpTableDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/ShopTableDataManager.h"
#include "Manager/SkillLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/SuicideTableDataManager.h"
#include "Manager/TipsTableDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "base/Home.h"
#include "base/Log.h"
#include "files/Files.h"
#include "support/PlatformFixture.h"
#include "support/Rounds.h"
#include "time/Clock.h"

namespace {

// Seeds are read straight from this folder. The fixture keeps it away from the managers, which see
// only the copy the test writes.
const std::string kResources = ARDELANE_RESOURCE_DIR;
// Used as ids, levels and, through casts, as enum values that have no enumerator. The smallest int
// is written as a subtraction because 2147483648 does not fit an int before the minus applies.
const int kEdgeInts[] = {-2147483647 - 1, -1, 0, 1, 2, 3, 5, 9, 10, 11, 30, 99, 1001, 2147483647};

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which the main test turns into a failure naming the path.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// xorshift64*: the fuzz cases depend on nothing but the seed.
class Rng {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced by a
    // fixed constant.
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ull;
    }
    // Gives 0 to n - 1, and 0 when n is 0, so indexing with the result still needs a non-empty
    // container.
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }

private:
    // Not zero after construction, and it stays so because each xorshift step can be undone and
    // thus maps only zero to zero.
    uint64_t s_;
};

// Pieces of JSON source, not values: the quotes belong to the entry, so "\"12\"" is a string and
// "-1" a number. 2147483648 and -2147483649 lie one step outside a 32-bit int. 1e999 is too large
// for a double, so rapidjson refuses it, and code that parses an entry must allow for that.
const char* const kOddValues[] = {"null",
                                  "true",
                                  "\"\"",
                                  "\"text\"",
                                  "\"12\"",
                                  "-1",
                                  "0",
                                  "2147483648",
                                  "-2147483649",
                                  "1e308",
                                  "-1e308",
                                  "1e999",
                                  "1.5",
                                  "-0.0",
                                  "99999999999999999999999999",
                                  "[]",
                                  "{}",
                                  "[1,[2,[3]]]",
                                  "{\"a\":{\"b\":1}}",
                                  "\"\xff\xfe\"",
                                  "\"\xc3\x28\"",
                                  "\"%s%s%n%d\"",
                                  "\"\\u0000\""};

// The writer emits compact JSON without spaces and leaves plain ASCII text as it is. mutate relies
// on this when it searches the output for its placeholder.
std::string serialize(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// One mutation of a table text (or of a record file when the root is the row).
std::string mutate(const std::string& seed, Rng& rng) {
    std::string text = seed;
    // Values 0 to 3 damage the raw text and return at once. The other four leave the switch for
    // the structural mutations below, so about half of the cases remain mostly well-formed JSON
    // and get past the parser into the row readers.
    switch (rng.below(8)) {
        case 0:  // truncated
            // The + 1 lets the cut fall anywhere from an empty text to the whole one, so a round
            // may also deliver the seed unchanged.
            return text.substr(0, rng.below(text.size() + 1));
        case 1:  // bytes flipped
            // Replaces one to eight whole bytes, at places that may coincide. A new byte can be
            // zero, so the result has to be handled with its length and not as a C string.
            for (int i = 0, n = 1 + static_cast<int>(rng.below(8)); i < n && !text.empty(); ++i) {
                text[rng.below(text.size())] = static_cast<char>(rng.next());
            }
            return text;
        case 2: {  // invalid UTF-8 inside and outside strings
            const char* const bad[] = {"\xff", "\xc3\x28", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80", "\xc0\xaf"};
            // size() + 1 positions, so that the bytes can also land behind the last character.
            text.insert(rng.below(text.size() + 1), bad[rng.below(5)]);
            return text;
        }
        case 3: {  // deep nesting, around and inside
            // One to 20000 levels: a few cases stay within the parser's nesting limit and most go
            // far beyond it.
            const size_t depth = 1 + rng.below(20000);
            // Wrapping makes the root an array, so even a depth the parser accepts leaves no
            // "data" member at the top.
            if (rng.below(2)) {
                return std::string(depth, '[') + text + std::string(depth, ']');
            }
            // In a table the first colon normally follows "data", so the nested value lands
            // directly below the root object. A text without a colon is replaced by opening braces
            // alone, which also leaves every level unclosed.
            const size_t at = text.find(':');
            if (at == std::string::npos) {
                return std::string(depth, '{');
            }
            return text.substr(0, at + 1) + std::string(depth, '[') + "1" + std::string(depth, ']') + "," +
                   text.substr(at + 1);
        }
        default:
            break;
    }
    // Structural mutations on the parsed document.
    rapidjson::Document doc;
    doc.Parse(seed.c_str());
    // A seed that is no JSON object, such as a property list, has no members to change. Its
    // structural rounds all give the same first half of the text.
    if (doc.HasParseError() || !doc.IsObject()) {
        return text.substr(0, text.size() / 2);
    }
    // Starts at the root, so a file holding a single record gets its own fields mutated. With a
    // filled "data" array it moves to a random row inside doc, and doc must stay alive as long as
    // the pointer is used.
    rapidjson::Value* row = &doc;
    if (doc.HasMember("data") && doc["data"].IsArray() && doc["data"].Size() > 0) {
        auto& rows = doc["data"];
        row = &rows[static_cast<rapidjson::SizeType>(rng.below(rows.Size()))];
        // One case in six replaces the entire row, though {} among the odd values still leaves it
        // an object, only without keys.
        if (rng.below(6) == 0) {  // a row that is no object
            rapidjson::Document odd;
            odd.Parse(kOddValues[rng.below(std::size(kOddValues))]);
            if (!odd.HasParseError()) {
                // odd owns its memory and dies with this block, so the value is copied into doc's
                // allocator. An entry that failed to parse leaves the row as it was.
                row->CopyFrom(odd, doc.GetAllocator());
            }
            return serialize(doc);
        }
    }
    // Protects the pick below: with no members, below(0) gives 0 and MemberBegin() would already
    // be the end, which must not be dereferenced.
    if (!row->IsObject() || row->MemberCount() == 0) {
        return serialize(doc);
    }
    const auto member = row->MemberBegin() + static_cast<long>(rng.below(row->MemberCount()));
    // One in three of the remaining cases. The others keep the key and change only its value.
    if (rng.below(3) == 0) {  // a key missing
        row->RemoveMember(member);
        return serialize(doc);
    }
    // A value of another type, or a huge number. The replacement is spliced in as text,
    // so numbers beyond double and raw bytes reach the parser as they are.
    const std::string placeholder = "\"__fuzz_value__\"";
    // Setting the value through the DOM would keep it valid. Instead a marker string is serialized
    // and then cut out with its quotes: {"id":"__fuzz_value__"} turns into {"id":1e999}. The
    // marker must not occur in a seed, since the first match is the one replaced.
    member->value.SetString("__fuzz_value__", doc.GetAllocator());
    std::string out = serialize(doc);
    const size_t at = out.find(placeholder);
    return out.substr(0, at) + kOddValues[rng.below(std::size(kOddValues))] + out.substr(at + placeholder.size());
}

// One table under test. exercise only has to return, and its results are discarded. isEmpty may be
// null, in which case the test skips both of its emptiness checks and the table is covered against
// crashes alone.
struct Target {
    std::string file;                // the name lookups read (written to the writable directory, which wins)
    std::string seed;                // path of the shipped text
    std::function<void()> exercise;  // every lookup, with edge arguments
    std::function<bool()> isEmpty;   // true when the lookups answer as for a table without rows
};

// Pairs each name the managers look up with a shipped text, from the data folder or the server
// folder. The lambdas run later, once per written file, so they fetch the manager anew and hold no
// rows between rounds. A new table needs an entry here and, where possible, an isEmpty that is
// false for its seed.
std::vector<Target> targets() {
    const std::string data = kResources + "/data/";
    const std::string server = kResources + "/server/vivane/";
    std::vector<Target> t;
    t.push_back({"figcon", server + "config_data.json",
                 [] {
                     auto* c = ConfigDataManager::getInstance();
                     c->getAppUrl();
                     c->getRouletteTime();
                     c->getBoostTime();
                     c->getWaitingPresentBoxTime();
                     c->needVersionUp("1.0.0");
                     c->getInt("force_update_android", 0);
                 },
                 [] {
                     // The config has no rows to count, so empty means the built-in answers: 1800
                     // seconds of boost and no app URL. Both are required, and the shipped file
                     // must differ in at least one of them.
                     return ConfigDataManager::getInstance()->getBoostTime() == 1800.f &&
                            ConfigDataManager::getInstance()->getAppUrl().empty();
                 }});
    t.push_back({"dog", server + "god_level_data.json",
                 [] {
                     for (int v : kEdgeInts) {
                         GodLevelDataManager::getInstance()->getData(v).isMax();
                         GodLevelDataManager::getInstance()->getDataFromTotalCharaLevelUp(v);
                     }
                 },
                 [] { return GodLevelDataManager::getInstance()->getData(1).isNull(); }});
    // s is captured by value because the lambdas outlive this loop.
    for (int s : {1, 8}) {
        t.push_back({"dtst" + std::to_string(s), server + "stage_" + std::to_string(s) + "_table_data.json",
                     [s] {
                         auto* m = StageTableDataManager::getInstance();
                         for (int v : kEdgeInts) {
                             const StageTableData d = m->getData(s, v);
                             // Run on null rows too, since most edge ids match nothing: the bonus
                             // text and the rare enemy must cope with empty data.
                             d.bonus.getGetString();
                             StageEnemyData::getRareDiamondStageEnemyData(d.enemy);
                         }
                         m->getMaxStageEnemyCount(s);
                         m->debug_getLast(s);
                     },
                     [s] { return StageTableDataManager::getInstance()->getMaxStageEnemyCount(s) == 0; }});
    }
    t.push_back({"dla", data + "dla",
                 [] {
                     for (int v : kEdgeInts) {
                         const auto d = AttackLevelDataManager::getInstance()->getData(v, ConstEnum::CharaGrade::Star1);
                         // Pairs every edge level with every edge enum value, 14 by 14, so the
                         // weight and coin lookups also face grades and types far outside their
                         // enums.
                         for (int k : kEdgeInts) {
                             d.getWeight(static_cast<ConstEnum::CharaType>(k));
                             d.getRequireLevelupCoin(static_cast<ConstEnum::CharaGrade>(k));
                         }
                     }
                     AttackLevelDataManager::getInstance()->getDatas(ConstEnum::CharaGrade::Star1);
                 },
                 [] { return AttackLevelDataManager::getInstance()->getDatas(ConstEnum::CharaGrade::None).empty(); }});
    t.push_back({"cld", data + "cld",
                 [] {
                     for (int v : kEdgeInts) {
                         CharaLevelDataManager::getInstance()->getData(v);
                     }
                 },
                 [] { return CharaLevelDataManager::getInstance()->getData(1).isNull(); }});
    t.push_back({"dtch", data + "dtch",
                 [] {
                     for (int v : kEdgeInts) {
                         ChainTableDataManager::getInstance()->getData(v);
                     }
                 },
                 [] { return ChainTableDataManager::getInstance()->getDatas().empty(); }});
    t.push_back({"dts", data + "dts",
                 [] {
                     for (int v : kEdgeInts) {
                         const auto d = SkillTableDataManager::getInstance()->getData(v);
                         // The description is filled from a text the mutation may have changed,
                         // for levels from the smallest int to the largest.
                         for (int k : kEdgeInts) {
                             d.getDesc(k);
                         }
                     }
                 },
                 [] { return SkillTableDataManager::getInstance()->getData(1).isNull(); }});
    t.push_back({"dls", data + "dls",
                 [] {
                     for (int v : kEdgeInts) SkillLevelDataManager::getInstance()->getData(v);
                 },
                 [] { return SkillLevelDataManager::getInstance()->getData(1).isNull(); }});
    t.push_back({"dtsu", data + "dtsu",
                 [] {
                     for (int v : kEdgeInts) SuicideTableDataManager::getInstance()->getData(v);
                 },
                 [] { return SuicideTableDataManager::getInstance()->getData(1).isNull(); }});
    t.push_back({"dtag", data + "dtag",
                 [] {
                     // Calls the level methods on rows that survived the mutation. The loop over
                     // ids further down adds those that match no row.
                     for (const auto& d : GodAbilityTableDataManager::getInstance()->getDatas()) {
                         for (int k : kEdgeInts) {
                             d.getStringValue(k);
                             d.getDesc(k);
                             d.getRequireLevelUp(k);
                             d.isMaxLevel(k);
                         }
                     }
                     for (int v : kEdgeInts) GodAbilityTableDataManager::getInstance()->getData(v);
                 },
                 [] { return GodAbilityTableDataManager::getInstance()->getDatas().empty(); }});
    t.push_back({"dlfar", data + "dlfar",
                 [] {
                     for (int v : kEdgeInts) FarmLevelDataManager::getInstance()->getData(v);
                 },
                 [] { return FarmLevelDataManager::getInstance()->getDatas().empty(); }});
    t.push_back({"dlfid", data + "dlfid",
                 [] {
                     for (int v : kEdgeInts) FridgeLevelDataManager::getInstance()->getData(v);
                 },
                 [] { return FridgeLevelDataManager::getInstance()->getDatas().empty(); }});
    t.push_back({"dlt", data + "dlt",
                 [] {
                     for (int v : kEdgeInts) TrainerLevelDataManager::getInstance()->getData(v);
                 },
                 [] { return TrainerLevelDataManager::getInstance()->getDatas().empty(); }});
    // An answer of -1 is how this lookup reports a missing price, so it serves as the sign of an
    // empty table.
    t.push_back({"dtt", data + "dtt",
                 [] {
                     for (int v : kEdgeInts) TrainerTableDataManager::getInstance()->getPrice(v);
                 },
                 [] { return TrainerTableDataManager::getInstance()->getPrice(0) == -1; }});
    // A record file: the number in its name is the id being asked for, and the root object is
    // itself the row.
    t.push_back({"ctd39", data + "ctd39",
                 [] { CharaTableDataManager::getInstance()->getData(39).getAttributeBallImage(); },
                 [] { return CharaTableDataManager::getInstance()->getData(39).isNull(); }});
    t.push_back({"etd2003", data + "etd2003",
                 [] { EnemyTableDataManager::getInstance()->getData(3, ConstEnum::EnemyType::Boss); },
                 [] { return EnemyTableDataManager::getInstance()->getData(3, ConstEnum::EnemyType::Boss).isNull(); }});
    // The property-list indexes of the life table.
    t.push_back({"fjafo", data + "fjafo", [] { CharaTableDataManager::getInstance()->getCharaCount(); }, nullptr});
    t.push_back({"drib", data + "drib",
                 [] {
                     for (int v : kEdgeInts) {
                         CharaTableDataManager::getInstance()->getCharaIdsFromGrade(
                             static_cast<ConstEnum::CharaGrade>(v));
                     }
                 },
                 nullptr});
    // The tables of the gacha, daily features, shop, help, tips and stories.
    t.push_back({"dtg", server + "gacha_table_data.json",
                 [] {
                     for (int m = 0; m <= 5; ++m) {
                         GachaTableDataManager::getInstance()->getDatas(static_cast<ConstEnum::GachaMode>(m));
                         // Listing only reads the rows, while the draw also has to choose among
                         // them, so it must hold for damaged rates and for modes left with no
                         // rows.
                         GachaTableDataManager::getInstance()->lotGacha(static_cast<ConstEnum::GachaMode>(m));
                     }
                 },
                 [] { return GachaTableDataManager::getInstance()->getDatas(ConstEnum::GachaMode::One).empty(); }});
    t.push_back({"dtr", server + "roulette_table_data.json",
                 [] {
                     for (int v : kEdgeInts) RouletteTableDataManager::getInstance()->getDatas(v);
                 },
                 [] { return RouletteTableDataManager::getInstance()->getDatas(1).empty(); }});
    t.push_back({"dtbl", server + "login_bonus_table_data.json",
                 [] {
                     LoginBonusTableDataManager::getInstance()->getDatas();
                     LoginBonusTableDataManager::getInstance()->getMaxLoginBonusDay();
                     for (int v : kEdgeInts) LoginBonusTableDataManager::getInstance()->getData(v);
                 },
                 [] { return LoginBonusTableDataManager::getInstance()->getMaxLoginBonusDay() == 0; }});
    t.push_back({"dtsc", server + "serial_table_data.json",
                 [] {
                     // Codes as a player might type them: empty, with a leading space, with format
                     // directives, and with a byte that is invalid UTF-8.
                     for (const char* code : {"", "abc", " abc", "%s%n", "\xff"}) {
                         SerialTableDataManager::getInstance()->getData(code);
                     }
                 },
                 nullptr});
    t.push_back({"dtsh", data + "dtsh",
                 [] {
                     ShopTableDataManager::getInstance()->getDatas();
                     for (int v : kEdgeInts) ShopTableDataManager::getInstance()->getData(v);
                     ShopTableDataManager::getInstance()->getDataFromProductId("");
                 },
                 nullptr});
    t.push_back({"dth", data + "dth",
                 [] {
                     HelpTableDataManager::getInstance()->getDatas();
                     for (int v : kEdgeInts) HelpTableDataManager::getInstance()->getData(v);
                 },
                 [] { return HelpTableDataManager::getInstance()->getDatas().empty(); }});
    t.push_back(
        {"dtit", data + "dtit",
         [] {
             TipsTableDataManager::getInstance()->getDatas(TipsTableDataManager::Display::Lose);
             TipsTableDataManager::getInstance()->getDatas(TipsTableDataManager::Display::Eden);
         },
         [] { return TipsTableDataManager::getInstance()->getDatas(TipsTableDataManager::Display::Eden).empty(); }});
    t.push_back({"s2", data + "s2", [] { StoryDataManager::getInstance()->getStories(2); },
                 [] { return StoryDataManager::getInstance()->getStories(2).empty(); }});
    return t;
}

// Leaves the managers nothing but the writable directory. With a shipped copy in reach, a damaged
// file would fall back to it and the emptiness checks would fail. The document cache is emptied
// before and after, so no parsed table crosses from one test to another.
class TableFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = testsupport::makeTempDir("ardelane-fuzz");
        // Must come before any use of writablePath(), which the tests expect to lie inside this
        // temporary home.
        pf::setHomeDirectory(home_);
        auto& files = pf::Files::instance();
        // This folder is not created, and the search paths are cleared as well, so lookups of
        // shipped files find nothing.
        files.setResourceRoot(home_ + "/no-resources");
        files.clearSearchPaths();
        pf::Clock::instance().reset();
        BaseLoadDataManager::clearDocumentCache();
    }
    void TearDown() override {
        BaseLoadDataManager::clearDocumentCache();
        // The overload with an error code does not throw, so a failed clean-up cannot end the test
        // with an exception.
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    std::string home_;
};

// For each target the intact seed goes first and must read as filled. Without that step, a wrong
// file name or seed would look empty in every round and the later checks would prove nothing.
TEST_F(TableFuzzTest, MutatedTablesNeverCrashAndUnparsableOnesReadEmpty) {
    const int kRounds = testsupport::fuzzRounds(40);
    auto& files = pf::Files::instance();
    const std::string dir = files.writablePath();
    pf::LogCapture quiet;  // the mutations log many skipped rows on purpose
    for (const auto& target : targets()) {
        SCOPED_TRACE(target.file);
        const std::string seed = slurp(target.seed);
        ASSERT_FALSE(seed.empty()) << target.seed;
        // The unmutated table is not empty.
        ASSERT_TRUE(files.writeText(dir + target.file, seed));
        target.exercise();
        if (target.isEmpty) {
            EXPECT_FALSE(target.isEmpty()) << "seed reads as empty";
        }
        // Mixing in the file name gives each table its own sequence, so adding or removing a
        // target leaves the cases of the others alone.
        Rng rng(std::hash<std::string>{}(target.file) ^ testsupport::fuzzSeed(0x5eedull));
        for (int round = 0; round < kRounds; ++round) {
            const std::string text = mutate(seed, rng);
            ASSERT_TRUE(files.writeText(dir + target.file, text));
            // Runs for parsable and unparsable texts alike. A crash or a sanitizer report here is
            // a failure in itself, without any expectation.
            target.exercise();
            // These two are property lists, which JsonTable would report as unparsed even when
            // intact, so its verdict says nothing about them.
            const bool plist = target.file == "drib" || target.file == "fjafo";
            // Checked in one direction only: a text that fails to parse must read as empty, while
            // one that parses may keep any number of rows. As each round overwrites the same file,
            // a manager still answering from the previous round's document would fail here as
            // well.
            if (target.isEmpty && !plist && !JsonTable::parse(text).parsed()) {
                EXPECT_TRUE(target.isEmpty()) << "round " << round << ": " << text.substr(0, 200);
            }
        }
        // Drops the messages captured for this table so that they don't pile up over all targets.
        quiet.clear();
    }
}

TEST_F(TableFuzzTest, DeeplyNestedDownloadIsRefusedBeforeAnyWalk) {
    // 100000 levels would cost a recursive parser or destructor one stack frame each, so the
    // refusal has to come from the bracket count, before a document is built.
    const std::string deep = "{\"data\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    const JsonTable table = JsonTable::parse(deep);
    EXPECT_FALSE(table.parsed());
    EXPECT_TRUE(table.empty());
    // The same brackets inside a string are plain text and must not count as depth.
    EXPECT_TRUE(JsonTable::parse(
                    "{\"data\":[{\"a\":\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"}]}")
                    .parsed());
}

}  // namespace

#include "tables/LocalTableServer.h"

namespace {

// Runs the whole download path against a local server. Each round serves one mutated body and
// allows two outcomes: success with the cache file equal to the body, or failure with the file
// untouched. A half-written file or a damaged table in the cache fits neither.
TEST_F(TableFuzzTest, MutatedDownloadsEitherStoreAGoodTableOrKeepTheOldOne) {
    tables_test::LocalTableServer server;
    BaseLoadDataManager::setBaseUrl(server.baseUrl());
    auto& files = pf::Files::instance();
    const std::string seed = slurp(kResources + "/server/vivane/stage_2_table_data.json");
    const std::string cache = files.writablePath() + "dtst2";
    // Starts from a good table, so that a refusal in the very first round already has something to
    // preserve.
    ASSERT_TRUE(files.writeText(cache, seed));
    pf::LogCapture quiet;
    Rng rng(testsupport::fuzzSeed(0xd0a710adull));
    const int rounds = testsupport::fuzzRounds(40);
    int stored = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string body = mutate(seed, rng);
        std::string before;
        // Read anew each round, because an accepted mutation becomes the table that the next
        // refusal has to keep.
        files.readFile(cache, before);
        server.set("/vivane/stage_2_table_data.json", 200, body);
        int ok = 0;
        int failed = 0;
        StageTableDataManager::getInstance()->load(
            2, [&] { ++ok; }, [&] { ++failed; });
        // The callbacks arrive while the loop is pumped and write to this round's locals by
        // reference, so the round must not go on before one of them has run.
        ASSERT_TRUE(tables_test::pumpUntil([&] { return ok + failed > 0; }));
        // Exactly one callback, one time: calling both, or the same one twice, gives 2.
        EXPECT_EQ(ok + failed, 1);
        std::string after;
        files.readFile(cache, after);
        if (ok) {
            ++stored;
            EXPECT_EQ(after, body);
            // A stored table is whole: every row counts.
            rapidjson::Document doc;
            // Passes the length because a mutated body may hold a zero byte, at which a C string
            // would end early.
            doc.Parse(body.c_str(), body.size());
            ASSERT_FALSE(doc.HasParseError());
            // Parsing with the schema leaves out rows that don't fit it. Equal counts therefore
            // mean that a download with even one bad row was refused and not stored in part.
            EXPECT_EQ(JsonTable::parse(body, &StageTableDataManager::rowSchema()).size(), doc["data"].Size());
        } else {
            EXPECT_EQ(after, before) << "round " << round;
        }
        // Reads the cache after either outcome, so that the next download also starts with a table
        // that has been in use.
        StageTableDataManager::getInstance()->getMaxStageEnemyCount(2);
    }
    // At least one body must have been refused, or the rounds would not have tested that the old
    // table is kept.
    EXPECT_LT(stored, rounds);
}

}  // namespace
