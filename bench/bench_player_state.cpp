// The cost of the player's saves against the bare store operations they perform:
// one coin gain with its flush, and a full set-up plus reload with 200 owned lives.
// Each benchmark reports "ratio" = its time / the bare operations' time, both
// measured in this run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/Home.h"
#include "base/Value.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"

namespace {

// The lives have the ids 1000 to 1199. The bare reads rebuild the same ids from this count, so
// both sides cover the same lives.
constexpr int kLives = 200;

void writeWorld() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    pf::setHomeDirectory(mkdtemp(buf.data()));
    auto& files = pf::Files::instance();
    const std::string root = files.writablePath();
    files.makeDirectory(root);
    files.writeText(root + "dog",
                    "{\"data\":[{\"level\":1,\"max_coin\":2000000000,\"trainer_level\":1,\"fridge_level\":1,"
                    "\"farm_level\":1,\"levelup_chara_level\":0,\"require_levelup_chara_level\":0}]}");
    files.writeText(root + "cld",
                    "{\"data\":[{\"level\":1,\"weight\":1.0,\"levelup_weight\":1.0,\"skill_level\":1,"
                    "\"require_levelup_apple\":1,\"require_levelup_diamond\":0,\"require_levelup_time\":1}]}");
    std::string attack = "{\"data\":[{\"level\":1";
    for (int t = 1; t <= 3; ++t) {
        attack += ",\"weight_" + std::to_string(t) + "\":1.0,\"level_up_value_" + std::to_string(t) + "\":0.1";
    }
    for (int g = 1; g <= 7; ++g) {
        attack += ",\"require_levelup_coin_" + std::to_string(g) + "\":1";
    }
    files.writeText(root + "dla", attack + "}]}");
    std::string skill =
        "{\"data\":[{\"id\":1,\"name\":\"s\",\"desc\":\"%f\",\"effect\":\"attack_2\","
        "\"levelup_target\":\"charge\",\"charge\":5";
    std::string ability = "{\"data\":[";
    for (int id = 1; id <= 2; ++id) {
        ability += std::string(id > 1 ? "," : "") + "{\"id\":" + std::to_string(id) +
                   ",\"currency_type\":3,\"name\":\"a\",\"levelup_target\":\"percent\",\"desc\":\"%d\"";
        for (int level = 1; level <= 10; ++level) {
            ability +=
                ",\"level_" + std::to_string(level) + "\":0.1,\"require_levelup_" + std::to_string(level) + "\":1";
        }
        ability += "}";
    }
    files.writeText(root + "dtag", ability + "]}");
    for (int level = 1; level <= 10; ++level) {
        skill += ",\"level_" + std::to_string(level) + "\":" + std::to_string(level);
    }
    files.writeText(root + "dts", skill + "}]}");
    pf::ValueList ids;
    for (int i = 0; i < kLives; ++i) {
        const int id = 1000 + i;
        files.writeText(root + "ctd" + std::to_string(id),
                        "{\"id\":" + std::to_string(id) +
                            ",\"name\":\"x\",\"gacha_type_id\":3,\"chara_type_id\":1,\"suicide_type\":1,"
                            "\"skill_type_id\":1,\"attribute_type_id\":1,\"attack\":10}");
        ids.emplace_back(id);
    }
    files.makeDirectory(root + "vududa");
    files.writePlist(root + "vududa/fh3ci", ids);
    auto& kv = pf::KeyValueStore::instance();
    kv.setBool("already_initialize", true);
    for (int i = 0; i < kLives; ++i) {
        kv.setInt("chara_level_" + std::to_string(1000 + i), 2);
    }
    kv.flush();
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
}

template <class F>
double secondsFor(int64_t n, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < n; ++i) {
        f(i);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AddCoinWithFlush(benchmark::State& state) {
    writeWorld();
    auto* user = UserDataManager::getInstance();
    // Each call of the benchmark starts again from zero coins, outside the timing.
    user->setCoin(0, false);
    // Timed by hand because the ratio is worked out before the benchmark returns.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(user->addCoin(1, false));
    }
    const double own = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto& kv = pf::KeyValueStore::instance();
    // The index makes each write differ from the one before, so each flush has a changed value to
    // store.
    const double bare = secondsFor(static_cast<int64_t>(state.iterations()), [&](int64_t i) {
        kv.setInt("has_coin", static_cast<int>(i));
        kv.flush();
    });
    // Both times cover the same number of iterations, so the count cancels out: 30 ms against 20
    // ms gives 1.5.
    state.counters["ratio"] = own / bare;
}
BENCHMARK(BM_AddCoinWithFlush)->MinTime(0.5);

void BM_SetupAndReset200Lives(benchmark::State& state) {
    writeWorld();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        UserDataManager user;
        user.setup();
        user.reset();
        benchmark::DoNotOptimize(user.getTotalCharaLevelUp());
    }
    const double own = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bare reads it performs: the cached numbers, the seven owned-life files and
    // the seven keys of every life, twice (set-up and reload).
    auto& kv = pf::KeyValueStore::instance();
    auto& files = pf::Files::instance();
    const std::string dir = files.writablePath() + "vududa/";
    static const char* const kLifeKeys[] = {"chara_level_",
                                            "attack_level_",
                                            "doing_levelup_",
                                            "start_time_levelup_",
                                            "current_skill_charge_",
                                            "chare_use_skill_",
                                            "start_time_chare_use_skill_"};
    const double bare = secondsFor(static_cast<int64_t>(state.iterations()), [&](int64_t) {
        for (int pass = 0; pass < 2; ++pass) {
            int sum = 0;
            for (int k = 0; k < 16; ++k) {
                sum += kv.getInt("has_coin", 0);
            }
            for (int grade = 7; grade >= 1; --grade) {
                pf::Value v;
                files.readPlist(dir + "fh" + std::to_string(grade) + "ci", v);
            }
            for (int i = 0; i < kLives; ++i) {
                const std::string id = std::to_string(1000 + i);
                for (const char* k : kLifeKeys) {
                    sum += kv.getInt(k + id, 0);
                }
            }
            benchmark::DoNotOptimize(sum);
        }
    });
    state.counters["ratio"] = own / bare;
}
BENCHMARK(BM_SetupAndReset200Lives)->MinTime(0.5);

}  // namespace

// The plain main is enough here, since each benchmark works out its own ratio and no pairs have to
// be compared afterwards.
BENCHMARK_MAIN();
