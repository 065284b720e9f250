// Loading every table through its manager against reading the same files and bare-parsing
// them with RapidJSON (goal: at most 1.5 times as long; the read and the parse are the
// floor, the rest is checking and converting rows; also shown against the bare parse
// alone), a repeated lookup in an unchanged table against the first lookup, which reads
// and parses the file (goal: 200 times faster; the file is asked about once per frame step,
// not per lookup, and each row is converted once per table version), and one table read
// whole through its manager at 1, 10 and 100 times its shipped rows, the same number of
// rows per run (goal: the largest no more than 1.5 times the smallest per row).
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/SkillLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/SuicideTableDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "base/Home.h"
#include "files/Files.h"

namespace {

const std::string kResources = ARDELANE_RESOURCE_DIR;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Table {
    std::string name;
    std::string text;
};

// The tables put where the managers read them: the downloaded ones in the cache.
std::vector<Table>& tables() {
    static std::vector<Table> all = [] {
        const std::string home = bench_home::freshHome("tables");
        if (home.empty()) {
            std::fprintf(stderr, "no temporary folder for the benchmark's home\n");
            std::exit(1);
        }
        auto& files = pf::Files::instance();
        files.setResourceRoot(kResources);
        files.clearSearchPaths();
        files.addSearchPath("data");
        std::vector<Table> t;
        for (const char* name : {"cld", "dla", "dtch", "dts", "dls", "dtsu", "dtag", "dlfar", "dlfid", "dlt", "dtt"}) {
            t.push_back({name, slurp(kResources + "/data/" + name)});
        }
        t.push_back({"figcon", slurp(kResources + "/server/vivane/config_data.json")});
        t.push_back({"dog", slurp(kResources + "/server/vivane/god_level_data.json")});
        for (int s = 1; s <= 8; ++s) {
            t.push_back({StageTableDataManager::cacheName(s),
                         slurp(kResources + "/server/vivane/" + StageTableDataManager::serverFile(s))});
        }
        // The game sets the god's ability levels up before any life-level lookup.
        GodDataManager::getInstance()->setup();
        for (const auto& table : t) {
            if (table.name == "figcon" || table.name == "dog" || table.name.rfind("dtst", 0) == 0) {
                files.writeText(files.writablePath() + table.name, table.text);
            }
        }
        return t;
    }();
    return all;
}

void loadEveryTable() {
    const auto grade = ConstEnum::CharaGrade::Star1;
    benchmark::DoNotOptimize(CharaLevelDataManager::getInstance()->getData(1));
    benchmark::DoNotOptimize(AttackLevelDataManager::getInstance()->getDatas(grade));
    benchmark::DoNotOptimize(ChainTableDataManager::getInstance()->getDatas());
    benchmark::DoNotOptimize(SkillTableDataManager::getInstance()->getData(1));
    benchmark::DoNotOptimize(SkillLevelDataManager::getInstance()->getData(1));
    benchmark::DoNotOptimize(SuicideTableDataManager::getInstance()->getData(1));
    benchmark::DoNotOptimize(GodAbilityTableDataManager::getInstance()->getDatas());
    benchmark::DoNotOptimize(FarmLevelDataManager::getInstance()->getDatas());
    benchmark::DoNotOptimize(FridgeLevelDataManager::getInstance()->getDatas());
    benchmark::DoNotOptimize(TrainerLevelDataManager::getInstance()->getDatas());
    benchmark::DoNotOptimize(TrainerTableDataManager::getInstance()->getPrice(0));
    benchmark::DoNotOptimize(ConfigDataManager::getInstance()->getBoostTime());
    benchmark::DoNotOptimize(GodLevelDataManager::getInstance()->getData(1));
    for (int s = 1; s <= 8; ++s) {
        benchmark::DoNotOptimize(StageTableDataManager::getInstance()->getData(s, 1));
    }
}

void BM_BareParseEveryTable(benchmark::State& state) {
    const auto& all = tables();
    for (auto _ : state) {
        for (const auto& t : all) {
            rapidjson::Document doc;
            doc.Parse(t.text.data(), t.text.size());
            benchmark::DoNotOptimize(doc.HasParseError());
        }
    }
}

// The same, reading each file first: what the managers do minus their own work.
void BM_ReadAndBareParseEveryTable(benchmark::State& state) {
    const auto& all = tables();
    auto& files = pf::Files::instance();
    std::vector<std::string> paths;
    for (const auto& t : all) {
        const std::string written = files.writablePath() + t.name;
        paths.push_back(files.exists(written) ? written : files.resolve(t.name));
    }
    for (auto _ : state) {
        for (const auto& path : paths) {
            std::string text;
            files.readFile(path, text);
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.HasParseError());
        }
    }
}

void BM_LoadEveryTableThroughItsManager(benchmark::State& state) {
    tables();
    for (auto _ : state) {
        BaseLoadDataManager::clearDocumentCache();
        loadEveryTable();
    }
}

void BM_FirstLookup(benchmark::State& state) {
    tables();
    for (auto _ : state) {
        BaseLoadDataManager::clearDocumentCache();
        benchmark::DoNotOptimize(AttackLevelDataManager::getInstance()->getData(30, ConstEnum::CharaGrade::Star1));
    }
}

void BM_RepeatedLookup(benchmark::State& state) {
    tables();
    BaseLoadDataManager::clearDocumentCache();
    AttackLevelDataManager::getInstance()->getData(30, ConstEnum::CharaGrade::Star1);
    const uint64_t parses = BaseLoadDataManager::parseCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AttackLevelDataManager::getInstance()->getData(30, ConstEnum::CharaGrade::Star1));
    }
    if (BaseLoadDataManager::parseCount() != parses) {
        state.SkipWithError("an unchanged table was parsed again");
    }
}

// The life attack-level table with its rows repeated `times` times, each copy's levels
// numbered on, so that every row stays its own.
std::string repeatedAttackLevels(int times) {
    rapidjson::Document shipped;
    const std::string text = slurp(kResources + "/data/dla");
    shipped.Parse(text.data(), text.size());
    rapidjson::Document out(rapidjson::kObjectType);
    auto& a = out.GetAllocator();
    rapidjson::Value rows(rapidjson::kArrayType);
    const auto& data = shipped["data"];
    int level = 0;
    for (int t = 0; t < times; ++t) {
        for (const auto& row : data.GetArray()) {
            rapidjson::Value copy(row, a);
            copy["level"].SetInt(++level);
            rows.PushBack(copy, a);
        }
    }
    out.AddMember("data", rows, a);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The table at range(0) times its rows, read whole 100 / range(0) times per run: every run
// reads, checks and converts the same number of rows.
void BM_TableRowsScale(benchmark::State& state) {
    tables();
    const int times = static_cast<int>(state.range(0));
    auto& files = pf::Files::instance();
    const std::string copy = files.writablePath() + "dla";  // a copy in the writable folder wins
    files.writeText(copy, repeatedAttackLevels(times));
    BaseLoadDataManager::clearDocumentCache();
    const size_t rows = AttackLevelDataManager::getInstance()->getDatas(ConstEnum::CharaGrade::Star1).size();
    if (rows == 0) {
        state.SkipWithError("the repeated table has no rows");
    }
    for (auto _ : state) {
        for (int r = 0; r < 100 / times; ++r) {
            BaseLoadDataManager::clearDocumentCache();
            benchmark::DoNotOptimize(AttackLevelDataManager::getInstance()->getDatas(ConstEnum::CharaGrade::Star1));
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    files.removeFile(copy);
    BaseLoadDataManager::clearDocumentCache();
}

}  // namespace

BENCHMARK(BM_BareParseEveryTable);
BENCHMARK(BM_ReadAndBareParseEveryTable);
BENCHMARK(BM_LoadEveryTableThroughItsManager);
BENCHMARK(BM_FirstLookup);
BENCHMARK(BM_RepeatedLookup);
BENCHMARK(BM_TableRowsScale)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_LoadEveryTableThroughItsManager", "BM_ReadAndBareParseEveryTable", 1.5},
                                     {"BM_LoadEveryTableThroughItsManager", "BM_BareParseEveryTable", 0},
                                     {"BM_RepeatedLookup", "BM_FirstLookup", 1.0 / 200},
                                     {"BM_TableRowsScale/100", "BM_TableRowsScale/1", 1.5},
                                     {"BM_TableRowsScale/10", "BM_TableRowsScale/1", 0}});
}
