// From launch to "タップでスタート": the title, a tap, the clock check and the fifteen master
// tables over real HTTP from the loopback server, as the runner plays it, against the bare
// fetches of the same sixteen addresses with libcurl in the same run. The ratio shows what
// the game adds (frames, the title, the fade, checking and storing each table) over the
// network itself.
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"
#include "Core/GameApplication.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/PurchaseEventHandler.h"
#include "SDK/ServiceSettings.h"
#include "Story/LoadingScene.h"
#include "Story/TitleScene.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "billing/Store.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "sched/MainThread.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/LoopbackServer.h"
#include "time/Clock.h"
#include "testing/Hooks.h"

namespace {

const char* const kFiles[] = {
    "config_data.json",        "god_level_data.json",     "roulette_table_data.json", "mission_table_data.json",
    "serial_table_data.json",  "gacha_table_data.json",   "login_bonus_table_data.json",
    "stage_1_table_data.json", "stage_2_table_data.json", "stage_3_table_data.json",  "stage_4_table_data.json",
    "stage_5_table_data.json", "stage_6_table_data.json", "stage_7_table_data.json",  "stage_8_table_data.json"};

pf::testing::LoopbackServer& server() {
  static pf::testing::LoopbackServer s(std::string(ARDELANE_RESOURCE_DIR) + "/server");
  static bool started = s.start();
  (void)started;
  return s;
}

std::string freshHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-launch-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? dir : "";
}

LoadingScene* liveLoading() {
  pf::Scene* scene = pf::Stage::instance().inputScene();
  if (scene == nullptr || scene->childCount() == 0) return nullptr;
  return dynamic_cast<LoadingScene*>(scene->children().front());
}

// Steps until done holds; while a request is out the worker gets a moment to answer.
template <class F>
bool stepUntil(pf::testing::Driver& driver, F done, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!pf::HttpClient::getInstance().idle()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    driver.step();
  }
  return true;
}

void BM_LaunchToTapToStart(benchmark::State& state) {
  pf::MainThread::adoptCurrentThread();
  pf::Clock::instance().setVirtual(true);
  pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
  pf::testing::AndroidApp::instance().install();
  if (!server().isRunning()) {
    state.SkipWithError("loopback server did not start");
    return;
  }
  BaseLoadDataManager::setBaseUrl(server().baseUrl());
  ServiceSettings::setClockPageUrl(server().clockUrl());
  double titleMs = 0, loadingMs = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string home = freshHome();
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::testing::resetStage();
    pf::Stage::instance().setView(nullptr);
    pf::SceneLoader::clearReaders();
    pf::Files::instance().clearSearchPaths();
    pf::billing::Store::instance().reset();
    SDK::AdsManager::getInstance()->clear();
    BaseLoadDataManager::clearDocumentCache();
    if (UserDataManager::getInstance()->isSetup()) UserDataManager::getInstance()->resetData_debug();
    auto* app = new GameApplication();
    pf::testing::Driver driver;
    driver.setFrameHook([] { server().setNow(pf::Clock::instance().wallSeconds()); });
    state.ResumeTiming();

    const auto started = std::chrono::steady_clock::now();
    std::string error;
    bool ok = driver.launch(*app, error);
    driver.step();
    // A player who wants to start taps through the intro (five times faster), then taps again.
    driver.tapAt(pf::Point(320, 100));
    ok = ok && stepUntil(driver, [&] {
      auto* title = dynamic_cast<TitleScene*>(driver.screenRoot());
      return title != nullptr && title->isIntroFinished();
    }, 10);
    const auto titled = std::chrono::steady_clock::now();
    if (ok) driver.tapAt(pf::Point(320, 100));
    ok = ok && stepUntil(driver, [] { return liveLoading() != nullptr && liveLoading()->isFinished(); }, 20);
    const auto loaded = std::chrono::steady_clock::now();
    titleMs += std::chrono::duration<double, std::milli>(titled - started).count();
    loadingMs += std::chrono::duration<double, std::milli>(loaded - titled).count();
    ++runs;

    state.PauseTiming();
    pf::testing::waitForHttpTransfers();
    pf::testing::resetStage();
    delete app;
    pf::KeyValueStore::instance().close();
    std::filesystem::remove_all(home);
    if (!ok) {
      state.SkipWithError(("launch did not reach the tap prompt: " + error).c_str());
      break;
    }
    state.ResumeTiming();
  }
  if (runs > 0) {
    state.counters["title_ms"] = titleMs / runs;
    state.counters["loading_ms"] = loadingMs / runs;
  }
}
BENCHMARK(BM_LaunchToTapToStart)->Unit(benchmark::kMillisecond);

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

void BM_BareFetchesOfTheSameFiles(benchmark::State& state) {
  if (!server().isRunning()) {
    state.SkipWithError("loopback server did not start");
    return;
  }
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  std::vector<std::string> urls = {server().clockUrl()};
  for (const char* f : kFiles) urls.push_back(server().baseUrl() + "vivane/" + f);
  for (auto _ : state) {
    for (const std::string& url : urls) {
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      if (curl_easy_perform(curl) != CURLE_OK) {
        state.SkipWithError("fetch failed");
        break;
      }
    }
  }
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareFetchesOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::runAndReport(argc, argv, {{"BM_LaunchToTapToStart", "BM_BareFetchesOfTheSameFiles", 2.0}});
}
