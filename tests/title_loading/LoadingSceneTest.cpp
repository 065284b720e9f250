// The loading screen against the real HTTP client and a loopback server: the order of the
// clock check and the fifteen tables, the texts and the bar, the one ad, the version gate,
// the communication-error dialog for every fault with the caches left whole, the tap, and
// the mends (one answer per question, the alive token, the index, the queue per entry).
#include <map>

#include "Framework/LoadingCharaNode.h"
#include "Manager/GodDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "Story/FirstSceneChoice.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "title_loading/FaultServer.h"
#include "title_loading/TitleLoadingFixture.h"
#include "ui/Text.h"

namespace title_loading {
namespace {

const std::vector<std::string> kTexts = {
    "設定情報を読み込み中",
    "神のデータ その1を読み込み中",
    "エデンの園のデータ その1を読み込み中",
    "エデンの園のデータ その2を読み込み中",
    "エデンの園のデータ その3を読み込み中",
    "エデンの園のデータ その4を読み込み中",
    "エデンの園のデータ その5を読み込み中",
    "ステージのデータ その1を読み込み中",
    "ステージのデータ その2を読み込み中",
    "ステージのデータ その3を読み込み中",
    "ステージのデータ その4を読み込み中",
    "ステージのデータ その5を読み込み中",
    "ステージのデータ その6を読み込み中",
    "ステージのデータ その7を読み込み中",
    "ステージのデータ その8を読み込み中",
    "タップでスタート",
};

const char* const kSkipQuestion =
    "オープニングやストーリーを\n全てスキップするように設定しますか？\n\n※この設定は後で変更できます";

// Times out one file (in virtual time, after the client's read limit); everything else goes
// over the real network.
class TimeoutOneFile : public pf::HttpTransport {
public:
    explicit TimeoutOneFile(std::string file) : file_(std::move(file)), real_(pf::makeCurlTransport()) {}
    pf::HttpResult perform(const pf::HttpJob& job, double sendUptime) override {
        if (job.url.find("/vivane/" + file_) == std::string::npos) return real_->perform(job, sendUptime);
        pf::HttpResult r;
        r.error = "operation timed out";
        r.notBeforeUptime = sendUptime + job.readTimeout;
        return r;
    }

private:
    std::string file_;
    std::shared_ptr<pf::HttpTransport> real_;
};

// Every request times out, after the client's read limit in virtual time.
class NoAnswers : public pf::HttpTransport {
public:
    pf::HttpResult perform(const pf::HttpJob& job, double sendUptime) override {
        pf::HttpResult r;
        r.error = "operation timed out";
        r.notBeforeUptime = sendUptime + job.readTimeout;
        return r;
    }
};

class LoadingSceneTest : public GameFixture {
protected:
    std::string text(LoadingScene* s) const { return loadingText(s); }
    int calls(const std::string& name) const {
        int n = 0;
        for (const std::string& c : pf::testing::AndroidApp::instance().callNames())
            if (c == name) ++n;
        return n;
    }
    int effects(const std::string& file) const {
        int n = 0;
        for (const auto& r : pf::Trace::instance().records())
            if (r.channel == "sound.effect" && r.text.find(file) != std::string::npos) ++n;
        return n;
    }
    // Every file of the writable folder, by relative path, with its bytes.
    std::map<std::string, std::string> caches() const {
        std::map<std::string, std::string> out;
        const std::string root = pf::Files::instance().writablePath();
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) out[it->path().string().substr(root.size())] = readFile(it->path().string());
        return out;
    }
    // The table files fetched since the last clear, in order (the clock page as "clock").
    std::vector<std::string> fetched(const std::vector<std::string>& requests, size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < requests.size(); ++i) {
            const std::string& p = requests[i];
            out.push_back(p.rfind("vivane/", 0) == 0 ? p.substr(7) : p);
        }
        return out;
    }
    void writeConfig(const std::string& released, int force, const std::string& url) {
        std::ofstream(serverFile("config_data.json"))
            << "{\"data\":[{\"type\":\"release_version_android\",\"value\":\"" << released
            << "\"},{\"type\":\"force_update_android\",\"value\":" << force << "},{\"type\":\"app_url\",\"value\":\""
            << url << "\"}]}";
    }
    std::vector<std::string> browserUrls() const {
        std::vector<std::string> out;
        for (const auto& c : pf::testing::AndroidApp::instance().calls())
            if (c.method.find("launchBrowser") != std::string::npos && !c.args.empty()) out.push_back(c.args[0].s);
        return out;
    }
};

std::vector<std::string> expectedOrder() {
    std::vector<std::string> out = {"clock"};
    for (const std::string& f : loadedFiles()) out.push_back(f);
    return out;
}

TEST_F(LoadingSceneTest, FirstRunLoadsTheFifteenTablesInOrderThenSetsUpAndAsksTheSkipQuestion) {
    ASSERT_TRUE(UserDataManager::getInstance()->isFirstInstall());
    // Taps while loading are swallowed and do nothing; loading over loopback is quick enough
    // to run inside the fade, so touches are let through it.
    pf::Stage::instance().setDropTouchesDuringFade(false);
    frameHook_ = [&](int64_t) {
        if (texts_.size() == 5 && liveLoading() && !liveLoading()->isFinished())
            pf::Stage::instance().queueTouch(pf::TouchPhase::Began, 2, pf::Point(320, 100));
    };
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->getQueue().size(), 15u);
    ASSERT_TRUE(untilFinished(20)) << requestedFiles();
    frameHook_ = nullptr;
    EXPECT_EQ(texts_, kTexts);
    EXPECT_EQ(fetched(server_->requests()), expectedOrder());
    EXPECT_EQ(calls("HouseAd.showInterstitial"), 0);
    EXPECT_EQ(effects("click.mp3"), 1);  // the title's tap only
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->percent(), 100.f);
    auto* chara = dynamic_cast<LoadingCharaNode*>(loading->childByName("loading_chara_node"));
    ASSERT_NE(chara, nullptr);
    EXPECT_TRUE(chara->isCompleted());

    // The tap: its sound now, the set-up at the next frame, then the route's choice.
    driver_.step(3);
    pf::Stage::instance().queueTouch(pf::TouchPhase::Ended, 2, pf::Point(320, 100));
    driver_.step();
    EXPECT_EQ(effects("click.mp3"), 1);
    ASSERT_TRUE(stepUntil([] { return !pf::Stage::instance().isFading(); }));
    touchBegin();
    EXPECT_EQ(effects("click.mp3"), 2);
    EXPECT_FALSE(loading->isFinished());
    EXPECT_FALSE(UserDataManager::getInstance()->isSetup());
    touchEnd();
    EXPECT_TRUE(UserDataManager::getInstance()->isSetup());
    EXPECT_FALSE(UserDataManager::getInstance()->isFirstInstall());
    auto questions = dialogs<SimpleConfirmModalLayer>();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(shownText(questions[0]), kSkipQuestion);
    EXPECT_EQ(questions[0]->localZ(), BaseScene::kZModal);
    // A second tap does nothing more.
    tapScreen();
    driver_.step(3);
    EXPECT_EQ(dialogs<SimpleConfirmModalLayer>().size(), 1u);
    EXPECT_EQ(effects("click.mp3"), 2);
}

TEST_F(LoadingSceneTest, TheBarRestartsForEachItemAndTheIndexMovesOnBeforeTheItemStarts) {
    // The configuration never answers here, so the first item stays under way.
    pf::testing::setHttpTransport(std::make_shared<TimeoutOneFile>("config_data.json"));
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    // The clock page answered: the first item is under way and the index already past it.
    ASSERT_TRUE(stepUntil([&] { return text(loading) == kTexts[0]; }));
    EXPECT_EQ(loading->getIndex(), 1);
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_EQ(loading->getProgressBar()->runningActionCount(), 1u);
    // An answer arriving at once (inside the item's start) goes on to the next item, never
    // back to the first.
    loading->load();
    EXPECT_EQ(text(loading), kTexts[1]);
    EXPECT_EQ(loading->getIndex(), 2);
    EXPECT_EQ(loading->getProgressBar()->runningActionCount(), 1u);
    EXPECT_LT(loading->getProgressBar()->percent(), 5.f);
}

TEST_F(LoadingSceneTest, AReturningPlayerSeesExactlyOneHouseAd) {
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
    ASSERT_FALSE(UserDataManager::getInstance()->isFirstInstall());
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(calls("HouseAd.showInterstitial"), 1);
}

TEST_F(LoadingSceneTest, ReenteringBuildsTheQueueOnce) {
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(untilFinished());
    driver_.step(40);
    pf::Stage::instance().pushScene(pf::Scene::create());
    driver_.step(2);
    const size_t from = server_->requests().size();
    pf::Stage::instance().popScene();
    driver_.step();
    ASSERT_EQ(screen<LoadingScene>(), loading);
    EXPECT_EQ(loading->getQueue().size(), 15u);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(fetched(server_->requests(), from), expectedOrder());
}

// A manager that answers after the screen has gone finds nothing to call.
TEST_F(LoadingSceneTest, AnswersAfterTheScreenLeftAreDropped) {
    pf::testing::setHttpTransport(std::make_shared<TimeoutOneFile>("god_level_data.json"));
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(stepUntil([&] { return text(loading) == kTexts[1]; }));
    pf::Stage::instance().replaceScene(pf::Scene::create());
    driver_.step(2);
    ASSERT_EQ(screen<LoadingScene>(), nullptr);
    const size_t from = server_->requests().size();
    // The god-level answer (a time-out) arrives after the screen is gone.
    driver_.step(60 * 31);
    EXPECT_TRUE(pf::HttpClient::getInstance().idle());
    EXPECT_EQ(fetched(server_->requests(), from), std::vector<std::string>{});
    for (const auto& r : pf::Trace::instance().records()) EXPECT_NE(r.channel, "dialog.open") << r.text;
}

// Each fault ends in the one error dialog with the caches as they were; its button starts
// again from the clock check, and once the fault is gone loading completes.
TEST_F(LoadingSceneTest, EveryFaultShowsTheErrorDialogKeepsTheCachesAndARetryCompletes) {
    FaultServer faults(serverRoot_);
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> clear;
    };
    const std::string stage8 = serverFile("stage_8_table_data.json");
    const std::string stage8Body = readFile(stage8);
    const std::vector<Case> cases = {
        {"clock six minutes off", [&] { server_->setSkew(360); }, [&] { server_->setSkew(0); }},
        {"clock page unreachable", [&] { ServiceSettings::setClockPageUrl("http://127.0.0.1:1/clock"); },
         [&] { online(); }},
        {"configuration answers 500",
         [&] {
             faults.failFile("config_data.json", 500);
             BaseLoadDataManager::setBaseUrl(faults.baseUrl());
         },
         [&] {
             faults.failFile("", 0);
             online();
         }},
        {"last stage table is not a table", [&] { std::ofstream(stage8) << "<html>maintenance</html>"; },
         [&] { std::ofstream(stage8) << stage8Body; }},
        {"server stops answering", [&] { BaseLoadDataManager::setBaseUrl("http://127.0.0.1:1/"); }, [&] { online(); }},
        {"first stage table times out",
         [&] { pf::testing::setHttpTransport(std::make_shared<TimeoutOneFile>("stage_1_table_data.json")); },
         [&] { pf::testing::setHttpTransport(nullptr); }},
    };

    driver_.setFrameHook([&] {
        server_->setNow(pf::Clock::instance().wallSeconds());
        faults.setNow(pf::Clock::instance().wallSeconds());
    });
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(untilFinished()) << requestedFiles();
    const auto good = caches();
    ASSERT_GE(good.size(), 15u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        loading->loadStart();
        ASSERT_TRUE(untilErrorDialog(20)) << requestedFiles();
        EXPECT_EQ(
            shownText(errorDialog()),
            "通信エラーが発生しました。\n\n電波状況の良いところでお試しください。\nボタンを押すと再度通信します。");
        EXPECT_EQ(errorDialog()->localZ(), BaseScene::kZModal);
        EXPECT_FALSE(loading->isFinished());
        EXPECT_EQ(dialogs<SimpleModalLayer>().size(), 1u);
        EXPECT_EQ(caches(), good);
        // Tapping the screen behind the dialog does not start the game.
        tapScreen();
        driver_.step(2);
        EXPECT_NE(errorDialog(), nullptr);

        c.clear();
        const size_t from = server_->requests().size();
        errorDialog()->onOk();
        ASSERT_TRUE(untilFinished(20)) << requestedFiles();
        EXPECT_EQ(fetched(server_->requests(), from), expectedOrder());
        EXPECT_EQ(text(loading), "タップでスタート");
        EXPECT_EQ(caches(), good);
        driver_.step(20);  // the dialog closes
        EXPECT_TRUE(dialogs<SimpleModalLayer>().empty());
    }
}

// A pass goes on at the next frame, never inside the clock check's answer; a mismatch or a
// failed request shows the error dialog at once.
TEST_F(LoadingSceneTest, ClockResults) {
    using R = NtpChecker::NtpResult;
    struct Case {
        R result;
        bool passes;
    };
    for (const Case& c : {Case{R::Ok, true}, Case{R::NoDate, true}, Case{R::Mismatch, false}, Case{R::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // On screen, with a network that answers nothing within the test: the only answer is ours.
        pf::testing::resetStage();
        pf::testing::setHttpTransport(std::make_shared<NoAnswers>());
        pf::Stage::instance().run(pf::Scene::create());
        driver_.step();
        LoadingScene* loading = LoadingScene::create();
        ASSERT_NE(loading, nullptr);
        pf::Stage::instance().runningScene()->addChild(loading);
        loading->ntpChecked(c.result);
        EXPECT_EQ(loading->getIndex(), 0);
        EXPECT_EQ(dialogs<SimpleModalLayer>().size(), c.passes ? 0u : 1u);
        driver_.step();
        EXPECT_EQ(loading->getIndex(), c.passes ? 1 : 0);
        pf::testing::setHttpTransport(nullptr);
    }
}

TEST_F(LoadingSceneTest, AClockPageWithoutADateCountsAsAPass) {
    server_->setDateHeader(pf::testing::DateHeader::Missing);
    LoadingScene* loading = toLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(errorDialog(), nullptr);
    EXPECT_EQ(pf::Files::instance().batchedWriteCount(), 0u) << "the finished queue is durable";
}

// The version gate by the served configuration: what the dialog offers and where each
// answer leads.
TEST_F(LoadingSceneTest, VersionGate) {
    const std::string store = "https://play.ardelane.example/store/apps/ardelane";
    struct Case {
        const char* name;
        std::string released;
        int force;
        std::string url;
        int answer;   // 0 the only button, 1 yes, 2 no, 3 yes then no at once, -1 no dialog expected
        bool leaves;  // back to a new title, nothing more loaded
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"forced", "9.0.0", 1, store, 0, true, {store}},
        {"forced, address not a store page", "9.0.0", 1, "http://evil.example/app.apk", 0, true, {}},
        {"offered, yes", "9.0.0", 0, store, 1, true, {store}},
        {"offered, yes then no", "9.0.0", 0, store, 3, true, {store}},
        {"offered, no", "9.0.0", 0, store, 2, false, {}},
        {"up to date", "1.0.0", 1, store, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::testing::resetStage();
        pf::testing::waitForHttpTransfers();
        pf::testing::AndroidApp::instance().clearCalls();
        writeConfig(c.released, c.force, c.url);
        // Counted before the screen starts: its clock request may reach the server
        // during the first step.
        const size_t from = server_->requests().size();
        pf::Stage::instance().run(LoadingScene::createScene());
        driver_.step();
        LoadingScene* loading = screen<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        if (c.answer < 0) {
            ASSERT_TRUE(untilFinished());
            continue;
        }
        ASSERT_TRUE(stepUntil(
            [&] { return !dialogs<SimpleModalLayer>().empty() || !dialogs<SimpleConfirmModalLayer>().empty(); }));
        driver_.step(15);  // the dialog has popped in
        if (c.answer == 0) {
            auto d = dialogs<SimpleModalLayer>();
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(shownText(d[0]),
                      "アプリのバージョンアップが必要です\nストアから最新バージョンを\nダウンロードしてください");
            d[0]->onOk();
        } else {
            auto d = dialogs<SimpleConfirmModalLayer>();
            ASSERT_EQ(d.size(), 1u);
            // Yes leaves the screen at once; the dialog is kept to press No on it afterwards.
            pf::Ref<SimpleConfirmModalLayer> keep(d[0]);
            EXPECT_EQ(shownText(d[0]), "最新バージョンをダウンロードしますか？");
            if (c.answer == 1 || c.answer == 3) d[0]->onPositive();
            if (c.answer == 3) {
                driver_.step(6);
                d[0]->onNegative();
            }
            if (c.answer == 2) d[0]->onNegative();
        }
        if (c.leaves) {
            driver_.step(2);
            EXPECT_NE(screen<TitleScene>(), nullptr);
            EXPECT_FALSE(pf::Stage::instance().isFading());
            pf::testing::waitForHttpTransfers();
            driver_.step(3);
            EXPECT_EQ(fetched(server_->requests(), from), (std::vector<std::string>{"clock", "config_data.json"}));
        } else {
            ASSERT_TRUE(untilFinished());
            EXPECT_EQ(fetched(server_->requests(), from), expectedOrder());
        }
        EXPECT_EQ(browserUrls(), c.opened);
    }
}

// The first screen by the tutorial route and the battle position.
TEST_F(LoadingSceneTest, FirstScreenChoice) {
    using NS = LoadingScene::NextScene;
    struct Case {
        int route;
        int currentTsumi;
        std::vector<int> routeSins;
        std::vector<int> cleared;
        NS next;
        std::string choice;  // "" a dialog instead of a screen
    };
    app().setupReaderObject();
    const std::vector<Case> cases = {
        {0, 0, {}, {}, NS::SkipStoryQuestion, ""},
        {1, 0, {}, {}, NS::SkipStoryQuestion, ""},
        {2, 0, {}, {}, NS::FirstStory, "StoryScene(2, kFromOpening)"},
        {3, 1, {1}, {}, NS::StageSelectFirst, "StageSelectScene(Mode::First)"},
        {7, 1, {1}, {}, NS::Eden, "EdenScene()"},
        {12, 0, {}, {}, NS::Eden, "EdenScene()"},
        {4, 1, {1}, {}, NS::Play, "PlayScene()"},
        {6, 2, {1, 2}, {1}, NS::Play, "PlayScene()"},
        {13, 3, {3}, {}, NS::Play, "PlayScene()"},
        {16, 8, {1, 2}, {1, 2}, NS::Play, "PlayScene()"},
        {16, 0, {}, {}, NS::StageSelect, "StageSelectScene(Mode::First)"},
        {16, 0, {1, 2}, {1}, NS::StageSelectByRoute, "StageSelectScene(Mode::Continue)"},
        {5, 0, {2}, {}, NS::StageSelectByRoute, "StageSelectScene(Mode::Continue)"},
        {16, 0, {1, 2}, {1, 2}, NS::StageSelectByRoute, "StageSelectScene(Mode::Next)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("route " + std::to_string(c.route) + " tsumi " + std::to_string(c.currentTsumi));
        pf::testing::resetStage();
        auto* user = UserDataManager::getInstance();
        if (user->isSetup()) user->resetData_debug();
        pf::Ref<LoadingScene> loading(LoadingScene::create());
        ASSERT_NE(loading.get(), nullptr);
        loading->setupManager();
        TutorialManager::getInstance()->setCurrentRoute(c.route);
        user->setCurrentTsumi(static_cast<ConstEnum::Tsumi>(c.currentTsumi));
        for (int s : c.routeSins) user->addRouteTsumi(static_cast<ConstEnum::Tsumi>(s));
        for (int s = 1; s <= 8; ++s) pf::KeyValueStore::instance().setInt("status_tsumi_" + std::to_string(s), 0);
        for (int s : c.cleared) user->setClearTsumi(static_cast<ConstEnum::Tsumi>(s));

        EXPECT_EQ(loading->getNextScene(), c.next);
        pf::Trace::instance().clear();
        loading->replaceNextScene(loading->getNextScene());
        const auto chosen = pf::Trace::instance().channel("scene.choice");
        if (c.choice.empty()) {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(loading->childCount(), 1u);  // the question, on the loading screen
        } else {
            ASSERT_EQ(chosen.size(), 1u);
            EXPECT_EQ(chosen[0].text, c.choice);
        }
        driver_.step(40);
    }
}

// The skip question: one answer, and what each answer sets.
TEST_F(LoadingSceneTest, SkipStoryQuestion) {
    struct Case {
        const char* name;
        std::vector<int> presses;  // 1 yes, 2 no, in order, a few frames apart
        bool skip;
        std::string choice;
    };
    const std::vector<Case> cases = {
        {"yes", {1}, true, "StageSelectScene(Mode::First)"},
        {"no", {2}, false, "Opening0Scene(kFromFirstRun)"},
        {"yes then no within 0.2 s", {1, 2}, true, "StageSelectScene(Mode::First)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::testing::resetStage();
        auto* user = UserDataManager::getInstance();
        if (user->isSetup()) user->resetData_debug();
        pf::KeyValueStore::instance().remove(UserDataKey::StorySkip);
        pf::KeyValueStore::instance().remove("already_read_story_2");
        pf::Stage::instance().run(pf::Scene::create());
        driver_.step();
        LoadingScene* loading = LoadingScene::create();
        ASSERT_NE(loading, nullptr);
        pf::Stage::instance().runningScene()->addChild(loading);
        loading->setupManager();
        TutorialManager::getInstance()->setCurrentRoute(1);
        pf::Trace::instance().clear();
        loading->replaceNextScene(loading->getNextScene());
        driver_.step(15);
        auto d = dialogs<SimpleConfirmModalLayer>();
        ASSERT_EQ(d.size(), 1u);
        for (int press : c.presses) {
            if (press == 1) d[0]->onPositive();
            if (press == 2) d[0]->onNegative();
            driver_.step(3);
        }
        const auto chosen = pf::Trace::instance().channel("scene.choice");
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].text, c.choice);
        EXPECT_EQ(pf::KeyValueStore::instance().getBool(UserDataKey::StorySkip), c.skip);
        EXPECT_EQ(pf::KeyValueStore::instance().getBool("already_read_story_2"), c.skip);
        EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), c.skip ? 3 : 1);
        driver_.step(40);
    }
}

}  // namespace
}  // namespace title_loading
