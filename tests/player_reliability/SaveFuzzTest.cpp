// Damaged saves from a seeded generator: property lists cut short, nested far
// too deep, with bytes flipped or foreign elements, and a store journal with
// bytes flipped or cut. Every start reads what it can, reports the damage,
// keeps the damaged bytes and goes on saving. Rounds and seed:
// ARDELANE_FUZZ_ROUNDS, ARDELANE_FUZZ_SEED.
#include <cstdio>
#include <fstream>

#include "Manager/SaveStore.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "player_state/PlayerStateFixture.h"
#include "support/Rounds.h"

using namespace player_test;

namespace {

struct Rng {
    uint64_t s;
    uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string nestedPlist(size_t depth) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (size_t i = 0; i < depth; ++i) s += "<array>";
    s += "<integer>11</integer>";
    for (size_t i = 0; i < depth; ++i) s += "</array>";
    return s + "</plist>";
}

// One damage of a property list's bytes.
std::string damagePlist(const std::string& good, Rng& rng) {
    std::string bytes = good;
    switch (rng.below(6)) {
        case 0:
            bytes.resize(rng.below(bytes.size()));
            break;
        case 1:
            return nestedPlist(65 + rng.below(40000));
        case 2:
            for (int i = 0; i < 4; ++i) bytes[rng.below(bytes.size())] = static_cast<char>(rng.next());
            break;
        case 3:
            bytes.insert(rng.below(bytes.size()), "<blob/>");
            break;
        case 4:
            bytes.insert(rng.below(bytes.size()), "<array><array><dict><key>k</key>");
            break;
        default:
            bytes = std::string(rng.below(200), static_cast<char>(rng.next()));
            break;
    }
    return bytes;
}

class SaveFuzzTest : public PlayerStateTest {
protected:
    std::string dbPath() const { return home_ + "/prefs/kv.sqlite3"; }
};

TEST_F(SaveFuzzTest, DamagedPlistsAndJournalsNeverStopTheGameOrLoseTheKeptBytes) {
    auto* user = setupPlayer();
    ASSERT_EQ(user->addHasCharaId(14, ConstEnum::CharaGrade::Star1), UserDataManager::AddCharaResult::Added);
    PlaySceneDataManager::getInstance()->setFieldCharaIds({{"0-0", pf::Value(11)}});
    user->addRouteTsumi(ConstEnum::Tsumi::Wrath);
    const char* files[] = {"vududa/fh1ci", "vududa/ckde", "vududa/imust", "ruiawa/sdic"};
    std::map<std::string, std::string> good;
    for (const char* rel : files) good[rel] = slurp(writable(rel));

    Rng rng{testsupport::fuzzSeed(0x5a7e5a7eull) | 1};
    pf::LogCapture quiet;
    const int rounds = testsupport::fuzzRounds(40);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // A coin saved and written back into the main file: no damage may take it.
        user->addCoin(1, false);
        const int coins = user->getHasCoin();
        ASSERT_TRUE(store().checkpoint());

        const std::string rel = files[rng.below(std::size(files))];
        for (const char* f : files) ASSERT_TRUE(pf::Files::instance().writeText(writable(f), good[f]));
        const std::string bytes = damagePlist(good[rel], rng);
        spit(writable(rel), bytes);

        // Some rounds also damage the journal of a later, unsaved-to-file change.
        const bool journal = rng.below(2) == 0;
        if (journal) {
            user->addDiamond(1, false);
            const std::string db = slurp(dbPath());
            std::string wal = slurp(dbPath() + "-wal");
            ASSERT_FALSE(wal.empty());
            store().close();
            if (rng.below(2) == 0) {
                for (int i = 0; i < 3; ++i) wal[rng.below(wal.size())] ^= static_cast<char>(1 + rng.below(255));
            } else {
                wal.resize(rng.below(wal.size()));
            }
            spit(dbPath(), db);
            spit(dbPath() + "-wal", wal);
            std::remove((dbPath() + "-shm").c_str());
        }
        pf::Trace::instance().clear();
        restart();

        // The game reads on, and writes on.
        EXPECT_GE(user->getHasCoin(), coins);
        EXPECT_EQ(user->getDeck().size(), 5u);
        user->getHasCharaIds();
        user->getRouteAllTsumi();
        PlaySceneDataManager::getInstance()->getFieldCharaId(Column(0, 0));
        // Damage that was noticed left its bytes beside the file.
        if (!pf::Trace::instance().channel("warn.save_damaged").empty()) {
            EXPECT_EQ(slurp(writable(rel + ".damaged")), bytes);
        }
        if (!pf::Trace::instance().channel("kv.journal_corrupt").empty()) {
            EXPECT_TRUE(pf::Files::instance().exists(dbPath() + "-wal.corrupt-1"));
            std::remove((dbPath() + "-wal.corrupt-1").c_str());
        }
        user->addCoin(1, false);
        EXPECT_TRUE(store().flush());
        user->setDeck(0, 11);
        for (const char* f : files) {
            if (pf::Files::instance().stamp(writable(std::string(f) + ".damaged")).exists) {
                std::filesystem::remove(writable(std::string(f) + ".damaged"));
            }
        }
        quiet.clear();
    }
}

}  // namespace
