// A fresh install for every test: its own home folder (store and writable files),
// the virtual clock at its default instant, small master tables written where the
// table managers read them first, and the player-state managers set up in the
// game's order (god data before user data).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/Home.h"
#include "base/Trace.h"
#include "base/Value.h"
#include "events/CustomEvents.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "time/Clock.h"

namespace player_test {

inline std::string makeTempHome() {
    return testsupport::makeTempDir("ardelane-player");
}

// The name is appended as it stands, and it may include a folder, as in "vududa/ckde".
inline std::string writable(const std::string& name) {
    return pf::Files::instance().writablePath() + name;
}

inline void writeText(const std::string& name, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on but is marked
    // as failed. ASSERT also needs a function returning void, as this one does.
    ASSERT_TRUE(pf::Files::instance().writeText(writable(name), text)) << name;
}

inline void writeTable(const std::string& name, const std::string& rows) {
    // The caller joins several rows with commas. An empty string gives a valid document with no
    // rows, which is how tests make a cap row go missing.
    writeText(name, "{\"data\":[" + rows + "]}");
}

// Life ids by grade; an empty list means that the grade has no lives.
struct Lives {
    std::vector<int> grade1;
    std::vector<int> grade2;
    std::vector<int> grade3;
};

// One life row per id; attack 7, growth type 1, skill 1 (its need follows the
// level), attribute by id (ending in 1 red, 2 blue, 3 green ...).
inline void writeLives(const Lives& lives) {
    // Builds two indexes beside the per-life files: ids grouped under "g1" to "g3", and one flat
    // list in the order added, grade 1 first.
    pf::ValueDict byGrade;
    pf::ValueList all;
    auto add = [&](int grade, const std::vector<int>& ids) {
        pf::ValueList list;
        for (int id : ids) {
            // Cycles through 1 to 3 by the last digit: 11 gives (1 + 2) % 3 + 1 = 1, 12 gives 2,
            // 13 gives 3 and 14 is back at 1. Adding 2 instead of subtracting 1 keeps the
            // remainder from going negative for ids ending in 0.
            const int attribute = (id % 10 + 2) % 3 + 1;
            writeText("ctd" + std::to_string(id),
                      "{\"id\":" + std::to_string(id) + ",\"name\":\"life" + std::to_string(id) +
                          "\",\"gacha_type_id\":" + std::to_string(grade) +
                          ",\"chara_type_id\":1,\"suicide_type\":1,\"skill_type_id\":1,\"attribute_type_id\":" +
                          std::to_string(attribute) + ",\"attack\":7}");
            list.emplace_back(id);
            all.emplace_back(id);
        }
        // A grade without lives gets no key at all, so readers meet a missing entry and not an
        // empty list.
        if (!list.empty()) {
            byGrade.emplace("g" + std::to_string(grade), pf::Value(list));
        }
    };
    add(1, lives.grade1);
    add(2, lives.grade2);
    add(3, lives.grade3);
    ASSERT_TRUE(pf::Files::instance().writePlist(writable("drib"), byGrade));
    ASSERT_TRUE(pf::Files::instance().writePlist(writable("fjafo"), all));
}

inline std::string lifeLevelRow(int level, double weight, int skillLevel, double hours, int apple) {
    // The time column is in hours: 1.0 here is the 3600 s wait the garden tests expect.
    return "{\"level\":" + std::to_string(level) + ",\"weight\":" + std::to_string(weight) +
           ",\"levelup_weight\":1.0,\"skill_level\":" + std::to_string(skillLevel) +
           ",\"require_levelup_apple\":" + std::to_string(apple) +
           ",\"require_levelup_diamond\":0,\"require_levelup_time\":" + std::to_string(hours) + "}";
}

inline std::string attackLevelRow(int level, double weight) {
    std::string row = "{\"level\":" + std::to_string(level);
    // The three growth types share one weight, and the seven coin costs are the same, so results
    // depend on the level alone.
    for (int t = 1; t <= 3; ++t) {
        row += ",\"weight_" + std::to_string(t) + "\":" + std::to_string(weight);
        row += ",\"level_up_value_" + std::to_string(t) + "\":0.5";
    }
    for (int g = 1; g <= 7; ++g) {
        row += ",\"require_levelup_coin_" + std::to_string(g) + "\":10";
    }
    return row + "}";
}

// The last argument is the number of life level-ups needed to reach the next god level; the top
// row passes 0.
inline std::string godLevelRow(int level, int maxCoin, int require) {
    return "{\"level\":" + std::to_string(level) + ",\"max_coin\":" + std::to_string(maxCoin) +
           ",\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,\"levelup_chara_level\":0"
           ",\"require_levelup_chara_level\":" +
           std::to_string(require) + "}";
}

inline std::string abilityRow(int id, const std::string& values) {
    std::string row = "{\"id\":" + std::to_string(id) +
                      ",\"currency_type\":3,\"name\":\"a\",\"levelup_target\":\"percent\",\"desc\":\"%d\"";
    std::vector<std::string> v;
    size_t start = 0;
    for (int level = 1; level <= 10; ++level) {
        size_t comma = values.find(',', start);
        // Takes the text up to the next comma, or the rest when there is none. With "0.1,0.2"
        // level 1 gets 0.1, level 2 gets 0.2 and levels 3 to 10 get 0.
        std::string item = values.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // After the last value start stays at values.size(), where substr returns an empty string.
        // One further and substr would throw.
        start = comma == std::string::npos ? values.size() : comma + 1;
        row += ",\"level_" + std::to_string(level) + "\":" + (item.empty() ? "0" : item);
        row += ",\"require_levelup_" + std::to_string(level) + "\":1";
    }
    return row + "}";
}

// The small world every test starts from: coin cap 1000 at god level 1 (god level 2
// after 5 life level-ups), storehouse 500, farm 30 apples at 3 a minute.
inline void writeTables() {
    writeLives({{11, 12, 13}, {21, 22, 23}, {}});
    writeTable("cld", lifeLevelRow(1, 1.25, 1, 1.0, 10) + "," + lifeLevelRow(2, 1.5, 1, 2.0, 10) + "," +
                          lifeLevelRow(3, 2.0, 2, 3.0, 10) + "," + lifeLevelRow(4, 2.5, 2, 4.0, 0));
    writeTable("dla", attackLevelRow(1, 1.5) + "," + attackLevelRow(2, 2.0) + "," + attackLevelRow(3, 3.0));
    std::string skill =
        "{\"id\":1,\"name\":\"s\",\"desc\":\"%f\",\"effect\":\"attack_2\",\"levelup_target\":\"charge\",\"charge\":99";
    for (int level = 1; level <= 10; ++level) {
        skill += ",\"level_" + std::to_string(level) + "\":" + std::to_string(level * 10);
    }
    writeTable("dts", skill + "}");
    writeTable("dog", godLevelRow(1, 1000, 5) + "," + godLevelRow(2, 5000, 10) + "," + godLevelRow(3, 9000, 0));
    writeTable("dtag", abilityRow(1, "0.1,0.2") + "," + abilityRow(2, "0,0.5,0.75"));
    // Level 2 holds more apples but grows them more slowly than level 1, so a test can tell which
    // row was used.
    writeTable("dlfar",
               "{\"level\":1,\"max_value\":30,\"per_hour_value\":180,\"per_min_value\":3,"
               "\"require_levelup_coin\":100,\"require_levelup_time\":1.0},"
               "{\"level\":2,\"max_value\":60,\"per_hour_value\":60,\"per_min_value\":1,"
               "\"require_levelup_coin\":0,\"require_levelup_time\":0}");
    writeTable("dlfid",
               "{\"level\":1,\"storage\":500,\"require_levelup_coin\":100,\"require_levelup_apple\":10,"
               "\"require_levelup_time\":0.5},"
               "{\"level\":2,\"storage\":0,\"require_levelup_coin\":0,\"require_levelup_apple\":0,"
               "\"require_levelup_time\":0}");
    writeTable("dlt",
               "{\"level\":1,\"max_chara_level\":10,\"require_levelup_coin\":100,\"require_levelup_apple\":10,"
               "\"require_levelup_time\":2}");
    writeTable("figcon", "");
}

// Gives each test its own home folder and clock while the managers, store and event hub are shared
// by the whole process. SetUp and TearDown must therefore undo what the previous test left in
// them. The user manager is left not set up, so that a test can arrange data before calling
// setupPlayer().
class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = makeTempHome();
        ASSERT_FALSE(home_.empty());
        // The store is closed before the home folder changes, so that it doesn't go on with the
        // previous test's data. Folder, cache and tables then come before the managers, which read
        // them.
        pf::KeyValueStore::instance().close();
        pf::setHomeDirectory(home_);
        pf::Clock::instance().reset();
        pf::Clock::instance().setVirtual(true);
        pf::Files::instance().makeDirectory(pf::Files::instance().writablePath());
        BaseLoadDataManager::clearDocumentCache();
        writeTables();
        freshManagers();
    }

    void TearDown() override {
        // The listeners hold a pointer to this fixture; left registered, a later event would write
        // into a destroyed object.
        pf::CustomEvents::instance().offOwner(this);
        pf::KeyValueStore::instance().close();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, so clean-up can't end the
        // test run.
        std::filesystem::remove_all(home_, ec);
    }

    // The managers as a new process finds them: nothing set up yet.
    void freshManagers() {
        auto* user = UserDataManager::getInstance();
        if (user->isSetup()) {
            // A manager that is already set up ignores another setup(), so it has to be reset or
            // the next test would keep this player's values.
            user->resetData_debug();
        }
        GodDataManager::getInstance()->setup();
        PlaySceneDataManager::getInstance()->setup();
        EdenSceneDataManager::getInstance()->setup();
    }

    // The loading screen's order.
    UserDataManager* setupPlayer() {
        GodDataManager::getInstance()->setup();
        auto* user = UserDataManager::getInstance();
        user->setup();
        return user;
    }

    // Restart: drop the store's memory and the managers' caches, read everything again.
    void restart() {
        // Reopening comes first, since the managers read from the store. Tests use this to tell a
        // saved value from one that was merely cached.
        pf::KeyValueStore::instance().reopen();
        BaseLoadDataManager::clearDocumentCache();
        GodDataManager::getInstance()->setup();
        UserDataManager::getInstance()->reset();
    }

    // Records the given events in dispatch order.
    void listen(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            pf::CustomEvents::instance().on(
                name, [this, name] { events_.push_back(name); }, this);
        }
    }

    void advance(double seconds) { pf::Clock::instance().advanceWall(seconds); }
    int64_t now() const { return pf::Clock::instance().wallSeconds(); }
    pf::KeyValueStore& store() { return pf::KeyValueStore::instance(); }

    static std::vector<int> ints(const pf::ValueList& values) {
        std::vector<int> out;
        for (const auto& v : values) {
            out.push_back(v.toInt());
        }
        return out;
    }

    std::vector<int> plistInts(const std::string& rel) {
        // Reads the file itself, so a test can compare what was saved with what a manager holds in
        // memory.
        return ints(pf::Files::instance().readPlistList(writable(rel)));
    }

    void writePlistInts(const std::string& rel, const std::vector<int>& ids) {
        // The path must contain a folder: without a slash rfind gives npos, and the whole name
        // would be made a directory.
        pf::Files::instance().makeDirectory(writable(rel.substr(0, rel.rfind('/'))));
        ASSERT_TRUE(pf::Files::instance().writePlist(writable(rel), pf::ValueList(ids.begin(), ids.end()))) << rel;
    }

    std::string home_;
    // Grows until a test clears it, so counts include events from earlier steps.
    std::vector<std::string> events_;
};

}  // namespace player_test
