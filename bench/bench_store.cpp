// The store's typed setter plus flush against a bare SQLite upsert and commit
// of the same key and value with the same disk sync (an ordinary flush against
// synchronous=NORMAL, a durable one against FULL), and a thousand setters then
// one flush. Goal: each pair's ratio <= 1.5.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "base/Home.h"
#include "store/KeyValueStore.h"

namespace {

std::string tempHome() {
    return bench_home::makeTempDir("store");
}

// Argument: 1 synchronous=FULL, 0 NORMAL.
void BM_BareSqliteUpsertCommit(benchmark::State& state) {
    std::string dir = tempHome();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/bare.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
                       "type = excluded.type, value = excluded.value",
                       -1, &up, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_reset(up);
        sqlite3_bind_text(up, 1, "user_coin", -1, SQLITE_STATIC);
        sqlite3_bind_int(up, 2, 1);
        sqlite3_bind_int(up, 3, ++i);
        sqlite3_step(up);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(up);
    sqlite3_close(db);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Argument: 1 a durable flush, 0 an ordinary one.
void BM_StoreSetIntFlush(benchmark::State& state) {
    std::string dir = tempHome();
    pf::setHomeDirectory(dir);
    auto& kv = pf::KeyValueStore::instance();
    const auto sync = state.range(0) ? pf::KeyValueStore::Sync::Full : pf::KeyValueStore::Sync::Normal;
    int i = 0;
    for (auto _ : state) {
        kv.setInt("user_coin", ++i);
        kv.flush(sync);
    }
    kv.close();
    std::system(("rm -rf '" + dir + "'").c_str());
}

void BM_StoreThousandSetsOneFlush(benchmark::State& state) {
    std::string dir = tempHome();
    pf::setHomeDirectory(dir);
    auto& kv = pf::KeyValueStore::instance();
    std::vector<std::string> keys;
    for (int k = 0; k < 1000; ++k) keys.push_back("key_" + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (const auto& k : keys) kv.setInt(k, i);
        kv.flush();
    }
    kv.close();
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

BENCHMARK(BM_BareSqliteUpsertCommit)->Arg(0)->Arg(1);
BENCHMARK(BM_StoreSetIntFlush)->Arg(0)->Arg(1);
BENCHMARK(BM_StoreThousandSetsOneFlush);

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_StoreSetIntFlush/0", "BM_BareSqliteUpsertCommit/0", 1.5},
                                     {"BM_StoreSetIntFlush/1", "BM_BareSqliteUpsertCommit/1", 1.5}});
}
