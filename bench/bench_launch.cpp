// From launch to "タップでスタート": the title, a tap, the clock check and the fifteen master
// tables over real HTTP from the loopback server, as the runner plays it, against what the
// work itself costs in the same run:
// - a first launch (a fresh install) against the same sixteen fetches with libcurl, each
//   table parsed, written to a new file and the fifteen files and their folder synced once
//   (goal <= 1.3: the game adds its frames, the title, the save store and its checks);
// - a later launch whose tables did not change against the bare fetches (goal <= 2: a table
//   equal to its cached copy is neither written again nor synced).
// Every run ends with nothing queued for the main thread and no request in flight, so a
// later benchmark in the same process starts from a quiet platform. The disk's syncs weigh
// most in a first launch and vary with the machine's other work: for a figure to rely on,
// run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true, and the
// medians are compared.
#include <curl/curl.h>
#include <fcntl.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "Core/GameApplication.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/PurchaseEventHandler.h"
#include "SDK/ServiceSettings.h"
#include "Story/LoadingScene.h"
#include "Story/TitleScene.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/Log.h"
#include "billing/Store.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "sched/MainThread.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/Hooks.h"
#include "testing/LoopbackServer.h"
#include "time/Clock.h"

namespace {

// The loading queue's tables, with the cache names they are stored under.
struct QueuedFile {
    std::string serverFile;
    std::string cacheName;
};

std::vector<QueuedFile> queuedFiles() {
    std::vector<QueuedFile> files = {{"config_data.json", "figcon"},         {"god_level_data.json", "dog"},
                                     {"roulette_table_data.json", "dtr"},    {"mission_table_data.json", "dtm"},
                                     {"serial_table_data.json", "dtsc"},     {"gacha_table_data.json", "dtg"},
                                     {"login_bonus_table_data.json", "dtbl"}};
    for (int stage = 1; stage <= 8; ++stage)
        files.push_back({StageTableDataManager::serverFile(stage), StageTableDataManager::cacheName(stage)});
    return files;
}

pf::testing::LoopbackServer& server() {
    static pf::testing::LoopbackServer s(std::string(ARDELANE_RESOURCE_DIR) + "/server");
    static bool started = s.start();
    (void)started;
    return s;
}

std::string tempFolder(const char* tag) {
    return bench_home::makeTempDir(tag);
}

LoadingScene* liveLoading() {
    pf::Scene* scene = pf::Stage::instance().inputScene();
    if (scene == nullptr || scene->childCount() == 0) return nullptr;
    return dynamic_cast<LoadingScene*>(scene->children().front());
}

// Steps until done holds. A step that delivers an answer waits for its transfer itself, so
// nothing here sleeps.
template <class F>
bool stepUntil(pf::testing::Driver& driver, F done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.step();
    }
    return true;
}

bool preparePlatform() {
    pf::MainThread::adoptCurrentThread();
    pf::setLogToStderr(false);
    pf::Clock::instance().setVirtual(true);
    pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
    pf::testing::AndroidApp::instance().install();
    if (!server().isRunning()) return false;
    BaseLoadDataManager::setBaseUrl(server().baseUrl());
    ServiceSettings::setClockPageUrl(server().clockUrl());
    return true;
}

// One process start on the device: the platform's services as a new process finds them,
// the save store closed (the launch opens it), the given home.
void startProcess(const std::string& home) {
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::testing::resetStage();
    pf::Stage::instance().setView(nullptr);
    pf::SceneLoader::clearReaders();
    pf::Files::instance().clearSearchPaths();
    pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
    pf::billing::Store::instance().reset();
    SDK::AdsManager::getInstance()->clear();
    BaseLoadDataManager::clearDocumentCache();
}

// The application and its driver for one launch.
struct Launch {
    GameApplication* app = new GameApplication();
    pf::testing::Driver driver;
    Launch() {
        driver.setFrameHook([] { server().setNow(pf::Clock::instance().wallSeconds()); });
    }
    // Launch, tap through the intro (five times faster), tap again, load every table.
    bool toTapToStart(std::string& error) {
        bool ok = driver.launch(*app, error);
        driver.step();
        driver.tapAt(pf::Point(320, 100));
        ok = ok && stepUntil(
                       driver,
                       [&] {
                           auto* title = dynamic_cast<TitleScene*>(driver.screenRoot());
                           return title != nullptr && title->isIntroFinished();
                       },
                       10);
        if (ok) driver.tapAt(pf::Point(320, 100));
        ok = ok && stepUntil(
                       driver, [] { return liveLoading() != nullptr && liveLoading()->isFinished(); }, 20);
        if (!ok && error.empty()) error = "the tap prompt did not come";
        return ok;
    }
    // The tap that leaves the loading screen (once the fade into it is over, as taps during
    // a fade are dropped): the player state is set up.
    bool tapToStart() {
        if (!stepUntil(
                driver, [this] { return driver.screenName() == "LoadingScene"; }, 10))
            return false;
        driver.tapAt(pf::Point(320, 100));
        return stepUntil(
            driver, [] { return UserDataManager::getInstance()->isSetup(); }, 10);
    }
    // The process ends: whatever the screens and services still had under way goes with it.
    // The store's answers (its start-up one comes a second after the launch) are re-posted
    // to the main thread every step until due and call the application's purchase handler:
    // left queued, one would run in a later benchmark against the deleted handler.
    void end() {
        pf::testing::waitForHttpTransfers();
        driver.step();  // answers still out are delivered to the screens that asked
        pf::billing::Store::instance().reset();
        pf::testing::resetStage();
        driver.step();  // what was queued finds its service reset and its screen gone
        pf::KeyValueStore::instance().close();
        delete app;
        app = nullptr;
    }
};

bool quiet() {
    return pf::MainThread::pendingCount() == 0 && pf::HttpClient::getInstance().idle();
}

void BM_FirstLaunchToTapToStart(benchmark::State& state) {
    if (!preparePlatform()) {
        state.SkipWithError("loopback server did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string home = tempFolder("launch");
        startProcess(home);
        if (UserDataManager::getInstance()->isSetup()) UserDataManager::getInstance()->resetData_debug();
        Launch launch;
        state.ResumeTiming();

        std::string error;
        const bool ok = launch.toTapToStart(error);

        state.PauseTiming();
        launch.end();
        std::filesystem::remove_all(home);
        if (!ok || !quiet()) {
            state.SkipWithError(ok ? "work was left queued after the launch" : ("launch failed: " + error).c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLaunchToTapToStart)->Unit(benchmark::kMillisecond);

// The home of an installed game: launched once, past the tap, so the player state and the
// cached tables are there.
const std::string& installedHome(std::string& error) {
    static std::string home;
    if (!home.empty()) return home;
    const std::string made = tempFolder("launch-later");
    startProcess(made);
    if (UserDataManager::getInstance()->isSetup()) UserDataManager::getInstance()->resetData_debug();
    Launch launch;
    bool ok = launch.toTapToStart(error) && launch.tapToStart();
    launch.end();
    if (ok)
        home = made;
    else if (error.empty())
        error = "the first launch did not leave the loading screen";
    return home;
}

void BM_LaterLaunchToTapToStart(benchmark::State& state) {
    if (!preparePlatform()) {
        state.SkipWithError("loopback server did not start");
        return;
    }
    std::string error;
    const std::string& home = installedHome(error);
    if (home.empty()) {
        state.SkipWithError(("install failed: " + error).c_str());
        return;
    }
    std::vector<std::string> cached;
    for (const QueuedFile& f : queuedFiles()) cached.push_back(home + "/files/" + f.cacheName);
    uint64_t rewrites = 0;
    int launches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startProcess(home);
        std::vector<uint64_t> writes;
        for (const std::string& path : cached) writes.push_back(pf::Files::instance().stamp(path).writes);
        Launch launch;
        state.ResumeTiming();

        const bool ok = launch.toTapToStart(error);

        state.PauseTiming();
        launch.end();
        for (size_t i = 0; i < cached.size(); ++i)
            rewrites += pf::Files::instance().stamp(cached[i]).writes - writes[i];
        ++launches;
        if (!ok || !quiet()) {
            state.SkipWithError(ok ? "work was left queued after the launch" : ("launch failed: " + error).c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Unchanged tables written again per launch (0: a body equal to its cached copy is kept).
    if (launches > 0) state.counters["tables_rewritten"] = static_cast<double>(rewrites) / launches;
}
BENCHMARK(BM_LaterLaunchToTapToStart)->Unit(benchmark::kMillisecond);

size_t discard(char*, size_t size, size_t n, void*) {
    return size * n;
}
size_t keep(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

std::vector<std::string> fetchUrls() {
    std::vector<std::string> urls = {server().clockUrl()};
    for (const QueuedFile& f : queuedFiles()) urls.push_back(server().baseUrl() + "vivane/" + f.serverFile);
    return urls;
}

void BM_BareFetchesOfTheSameFiles(benchmark::State& state) {
    if (!server().isRunning()) {
        state.SkipWithError("loopback server did not start");
        return;
    }
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    const std::vector<std::string> urls = fetchUrls();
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

bool writeWhole(const std::string& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    return ::close(fd) == 0 && ok;
}

bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The floor of a first launch's loading: the same fetches, each table parsed and written
// to a new file, then every file and the folder synced once.
void BM_FetchParseWriteSync(benchmark::State& state) {
    if (!server().isRunning()) {
        state.SkipWithError("loopback server did not start");
        return;
    }
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const std::vector<std::string> urls = fetchUrls();
    const std::vector<QueuedFile> files = queuedFiles();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = tempFolder("fetch-write");
        state.ResumeTiming();
        bool ok = true;
        std::vector<std::string> written;
        for (size_t i = 0; i < urls.size() && ok; ++i) {
            body.clear();
            curl_easy_setopt(curl, CURLOPT_URL, urls[i].c_str());
            ok = curl_easy_perform(curl) == CURLE_OK;
            if (!ok || i == 0) continue;  // the clock page is only read
            rapidjson::Document doc;
            doc.Parse(body.data(), body.size());
            ok = !doc.HasParseError() && doc.IsObject() && doc.HasMember("data");
            const std::string path = folder + "/" + files[i - 1].cacheName;
            ok = ok && writeWhole(path, body);
            written.push_back(path);
        }
        for (const std::string& path : written) ok = ok && syncPath(path, O_RDONLY);
        ok = ok && syncPath(folder, O_RDONLY | O_DIRECTORY);
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("fetch, parse or write failed");
            break;
        }
        state.ResumeTiming();
    }
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_FetchParseWriteSync)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_FirstLaunchToTapToStart", "BM_FetchParseWriteSync", 1.3},
                                     {"BM_LaterLaunchToTapToStart", "BM_BareFetchesOfTheSameFiles", 2.0},
                                     {"BM_FirstLaunchToTapToStart", "BM_BareFetchesOfTheSameFiles", 0}});
}
