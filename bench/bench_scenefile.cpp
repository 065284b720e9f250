// Scene files: loading a large screen file (parse, checks and the node tree) against a bare
// RapidJSON parse of the same bytes (goal <= 2.5x), and the launch up to the title's first
// frame against the 50 ms budget (goal <= 1x). The files lie in a fresh folder under the
// system's temporary folder (TMPDIR).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "Core/GameApplication.h"
#include "SDK/AdsManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/RefCounted.h"
#include "billing/Store.h"
#include "files/Files.h"
#include "scene/Node.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/SceneLoader.h"
#include "sched/MainThread.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {

std::string gDir;
std::string gBigText;

// A busy screen as the garden or battle screens are: 30 panels of 24 entries (buttons,
// texts, sprites, image views, bars, nested nodes), an embedded file in each, and a
// timeline of 60 tracks.
std::string bigScreen() {
    std::ostringstream o;
    o << R"({"fps":60,"root":{"class":"Layer","name":"screen","size":[640,1136],"children":[)";
    for (int p = 0; p < 30; ++p) {
        if (p) o << ",";
        o << R"({"class":"Node","name":"panel_)" << p << R"(","pos":[)" << p * 10 << R"(,)" << p * 20
          << R"(],"size":[600,120],"actionTag":)" << 1000 + p << R"(,"children":[)";
        for (int c = 0; c < 24; ++c) {
            if (c) o << ",";
            switch (c % 6) {
                case 0:
                    o << R"({"class":"Button","name":"btn_)" << c
                      << R"(","pos":[10,10],"size":[80,40],"anchor":[0.5,0.5],)"
                      << R"("props":{"title":"決定","titleFontSize":20},"callback":{"type":"Click","name":"onClickOk"}})";
                    break;
                case 1:
                    o << R"({"class":"Text","name":"txt_)" << c
                      << R"(","pos":[100,20],"props":{"text":"生命LV 12","fontSize":18}})";
                    break;
                case 2:
                    o << R"({"class":"Sprite","name":"spr_)" << c
                      << R"(","pos":[200,20],"scale":0.8,"opacity":200,"color":[255,200,200]})";
                    break;
                case 3:
                    o << R"({"class":"ImageView","name":"img_)" << c << R"(","pos":[300,20],"size":[48,48]})";
                    break;
                case 4:
                    o << R"({"class":"LoadingBar","name":"bar_)" << c
                      << R"(","pos":[400,20],"size":[120,12],"props":{"percent":40}})";
                    break;
                default:
                    o << R"({"class":"Node","name":"n_)" << c
                      << R"(","rotation":15,"skew":[2,0],"visible":false,"z":3,)"
                      << R"("customProperty":"x","children":[{"class":"Node","name":"leaf"}]})";
            }
        }
        o << R"(,{"class":"File","file":"nodes/BenchItem.csb","name":"item"}]})";
    }
    o << R"(]},"timeline":{"duration":120,"animations":[{"name":"in","start":0,"end":60}],"tracks":[)";
    for (int t = 0; t < 60; ++t) {
        if (t) o << ",";
        o << R"({"actionTag":)" << 1000 + t % 30 << R"(,"prop":")" << (t < 30 ? "position" : "opacity")
          << R"(","keys":[{"f":0,"v":)" << (t < 30 ? "[0,0]" : "0") << R"(,"ease":"sineInOut"},{"f":60,"v":)"
          << (t < 30 ? "[0,40]" : "255") << "}]}";
    }
    o << R"(],"events":[{"f":30,"name":"half"}]}})";
    return o.str();
}

void setUpFiles() {
    if (!gDir.empty()) return;
    gDir = bench_home::makeTempDir("scenefile");
    std::filesystem::create_directories(gDir + "/res/scenes");
    std::filesystem::create_directories(gDir + "/res/nodes");
    gBigText = bigScreen();
    std::ofstream(gDir + "/res/scenes/Big.csb") << gBigText;
    std::ofstream(gDir + "/res/nodes/BenchItem.csb")
        << R"({"root":{"class":"Node","name":"item","children":[{"class":"Sprite","name":"icon"},)"
           R"({"class":"Text","name":"count","props":{"text":"x3"}}]}})";
    pf::setHomeDirectory(gDir + "/home");
    pf::MainThread::adoptCurrentThread();
}

void BM_RapidJsonParse(benchmark::State& state) {
    setUpFiles();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(gBigText.data(), gBigText.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gBigText.size()));
}
BENCHMARK(BM_RapidJsonParse);

// Cold: the document cache is cleared, so each load parses, checks and builds.
void BM_SceneLoad(benchmark::State& state) {
    setUpFiles();
    pf::Files::instance().setResourceRoot(gDir + "/res");
    pf::Files::instance().clearSearchPaths();
    for (auto _ : state) {
        state.PauseTiming();  // dropping the previous parse is not part of this load
        pf::SceneLoader::clearCache();
        state.ResumeTiming();
        pf::Node* root = pf::SceneLoader::load("scenes/Big.csb");
        benchmark::DoNotOptimize(root);
        // Tearing the tree down is not part of loading it.
        state.PauseTiming();
        pf::ReleasePool::drain();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gBigText.size()));
}
BENCHMARK(BM_SceneLoad);

// Parse and checks only: the document without its nodes.
void BM_SceneParse(benchmark::State& state) {
    setUpFiles();
    for (auto _ : state) {
        pf::SceneDocument doc;
        std::string error;
        benchmark::DoNotOptimize(pf::SceneDocument::parse(gBigText, "scenes/Big.csb", doc, error));
    }
}
BENCHMARK(BM_SceneParse);

// Warm: the parsed document is reused (a screen built again), so only the tree is built.
void BM_SceneBuild(benchmark::State& state) {
    setUpFiles();
    pf::Files::instance().setResourceRoot(gDir + "/res");
    pf::Files::instance().clearSearchPaths();
    for (auto _ : state) {
        pf::Node* root = pf::SceneLoader::load("scenes/Big.csb");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        pf::ReleasePool::drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneBuild);

// From the application's launch to the title screen's first frame, as the runner does it.
void BM_LaunchToTitleFrame(benchmark::State& state) {
    setUpFiles();
    for (auto _ : state) {
        pf::testing::resetStage();
        pf::Stage::instance().setView(nullptr);
        pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
        pf::Files::instance().clearSearchPaths();
        pf::SceneLoader::clearCache();
        pf::billing::Store::instance().reset();
        SDK::AdsManager::getInstance()->clear();
        pf::testing::AndroidApp::instance().install();
        auto start = std::chrono::steady_clock::now();
        {
            GameApplication app;
            pf::testing::Driver driver;
            std::string error;
            const bool launched = driver.launch(app, error);
            driver.step();
            const std::string screen = driver.screenName();
            pf::testing::resetStage();
            // A launch that fails or stops short of the title is not the launch being timed.
            if (!launched || screen != "TitleScene") {
                state.SkipWithError(
                    (launched ? "the first frame shows \"" + screen + "\", not the title" : "launch failed: " + error)
                        .c_str());
                break;
            }
        }
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_LaunchToTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The launch budget, as a baseline the launch is compared with.
void BM_LaunchBudget50ms(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(0.050);
}
BENCHMARK(BM_LaunchBudget50ms)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int rc = benchratio::runAndReport(argc, argv,
                                      {{"BM_SceneLoad", "BM_RapidJsonParse", 2.5},
                                       {"BM_SceneParse", "BM_RapidJsonParse", 0},
                                       {"BM_SceneBuild", "BM_RapidJsonParse", 0},
                                       {"BM_LaunchToTitleFrame/manual_time", "BM_LaunchBudget50ms/manual_time", 1.0}});
    std::error_code ec;
    if (!gDir.empty()) std::filesystem::remove_all(gDir, ec);
    return rc;
}
