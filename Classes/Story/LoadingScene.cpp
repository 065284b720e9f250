/*
 * Takes the player from the clock check through a queue of table downloads to the first real
 * screen. Each successful download calls load() again for the next item, except the configuration,
 * which first passes the version check. When the queue is used up, a tap sets up the managers and
 * opens the screen picked by FirstScreenRule. A failure shows a dialog whose button starts again
 * from the clock check. Download callbacks are tied to the attempt node, which is replaced at each
 * restart, so answers from an older attempt cannot advance the new one.
 */
#include "Story/LoadingScene.h"

#include <new>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/LoadingCharaNode.h"
#include "Framework/Navigator.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/NativeLauncher.h"
#include "Story/FirstSceneChoice.h"
#include "actions/Actions.h"
#include "app/Application.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/NodeBound.h"
#include "scene/ProgressBar.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Text.h"

namespace {

const char* const kBarFrame = "loading_bar.png";
// The bar's own small sheet, added when the common sheet does not carry the frame.
const char* const kBarSheet = "images/loading/loading.plist";
const char* const kSeClick = "click.mp3";
constexpr float kBarSeconds = 2.0f;
constexpr float kFadeSeconds = 0.5f;

const char* const kLoadingFormat = "を読み込み中";
const char* const kTapToStart = "タップでスタート";
const char* const kErrorText =
    "通信エラーが発生しました。\n\n電波状況の良いところでお試しください。\nボタンを押すと再度通信します。";
const char* const kForcedUpdateText =
    "アプリのバージョンアップが必要です\nストアから最新バージョンを\nダウンロードしてください";
const char* const kOfferedUpdateText = "最新バージョンをダウンロードしますか？";
const char* const kSkipStoryText =
    "オープニングやストーリーを\n全てスキップするように設定しますか？\n\n※この設定は後で変更できます";

// The queue between the configuration and the stage tables: the text shown and the table.
struct QueuedTable {
    const char* label;
    const BaseLoadDataManager* (*table)();
};
// The rows load in this order. Each holds a function rather than a pointer to the table, so
// getInstance is not called until onEnter builds the queue.
const QueuedTable kQueuedTables[] = {
    {"神のデータ その1", [] { return static_cast<const BaseLoadDataManager*>(GodLevelDataManager::getInstance()); }},
    {"エデンの園のデータ その1",
     [] { return static_cast<const BaseLoadDataManager*>(RouletteTableDataManager::getInstance()); }},
    {"エデンの園のデータ その2",
     [] { return static_cast<const BaseLoadDataManager*>(MissionTableDataManager::getInstance()); }},
    {"エデンの園のデータ その3",
     [] { return static_cast<const BaseLoadDataManager*>(SerialTableDataManager::getInstance()); }},
    {"エデンの園のデータ その4",
     [] { return static_cast<const BaseLoadDataManager*>(GachaTableDataManager::getInstance()); }},
    {"エデンの園のデータ その5",
     [] { return static_cast<const BaseLoadDataManager*>(LoginBonusTableDataManager::getInstance()); }},
};
// Stages are numbered 1 to 8, one queue entry for each.
constexpr int kStageTables = 8;

StoryFrom::kFrom storyFrom(FirstScreenRule::StoryOrigin origin) {
    switch (origin) {
        case FirstScreenRule::StoryOrigin::Opening:
            return StoryFrom::kFromOpening;
    }
    return StoryFrom::kFromOpening;
}

StageSelectConst::Mode stageSelectMode(FirstScreenRule::StageSelectMode mode) {
    switch (mode) {
        case FirstScreenRule::StageSelectMode::First:
            return StageSelectConst::Mode::First;
        case FirstScreenRule::StageSelectMode::Continue:
            return StageSelectConst::Mode::Continue;
        case FirstScreenRule::StageSelectMode::Next:
            return StageSelectConst::Mode::Next;
    }
    // Reached just for a value outside the enum; the first-stage mode is then used.
    return StageSelectConst::Mode::First;
}

}  // namespace

LoadingScene::LoadingScene() {}

LoadingScene::~LoadingScene() {}

LoadingScene* LoadingScene::create() {
    return pf::createObject<LoadingScene>();
}

pf::Scene* LoadingScene::createScene() {
    return createScreenScene<LoadingSceneReader>("LoadingScene",
                                                 {
                                                     {"LoadingCharaNodeReader", LoadingCharaNodeReader::getInstance},
                                                 });
}

bool LoadingScene::init() {
    return BaseScene::init();
}

// Binds the step to the attempt that is current at this call, not at the time of the answer. So
// loadStart must have created the attempt before a step is wrapped.
std::function<void()> LoadingScene::guarded(void (LoadingScene::*step)()) {
    // The attempt is this screen's child: while it is on screen, so is the screen.
    return pf::whileOnStage(attempt, [this, step] { (this->*step)(); });
}

void LoadingScene::onEnter() {
    BaseScene::onEnter();
    // Built once per entry: a second entry must not run every step twice.
    queue.clear();

    // On a first install no interstitial is shown. Otherwise it is requested before the loading
    // begins, provided a house-ad service exists.
    if (!UserDataManager::getInstance()->isFirstInstall()) {
        if (SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeHouseAd)) ads->showInterstitial();
    }

    // The bar survives a second entry. If its frame or sprite cannot be made, the screen loads
    // without one, which is why later uses test for null.
    if (progressBar == nullptr) {
        pf::SpriteFrames& frames = pf::SpriteFrames::instance();
        if (!frames.has(kBarFrame)) frames.addSheet(kBarSheet);
        if (pf::Sprite* sprite = pf::Sprite::createFromFrame(kBarFrame)) {
            progressBar = pf::ProgressBar::create(sprite);
            if (progressBar != nullptr) {
                // Growth along x alone from the origin (0, 0) makes the bar fill from the left
                // edge.
                progressBar->setGrowth(pf::Point(1.f, 0.f));
                progressBar->setOrigin(pf::Point(0.f, 0.f));
                progressBar->setPercent(0.f);
                if (pf::Node* frame = childByName("bg_progress")) progressBar->setPosition(frame->position());
                addChild(progressBar);
            }
        }
    }

    // The configuration goes first (its success is the version gate), the stage tables last.
    queue.emplace_back("設定情報", [this] { loadConfig(); });
    for (const QueuedTable& item : kQueuedTables) {
        const BaseLoadDataManager* table = item.table();
        queue.emplace_back(item.label, [this, table] { loadTable(*table); });
    }
    // With the configuration and the six tables above, this brings the queue to 15 entries.
    for (int stage = 1; stage <= kStageTables; ++stage)
        queue.emplace_back("ステージのデータ その" + std::to_string(stage), [this, stage] { loadStageTable(stage); });

    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    // Touches are claimed during loading too, but do nothing until the whole queue is done.
    listener->onBegin = [this](pf::Touch*) {
        if (finished) start();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);

    loadStart();
}

// Serves both the first try and each retry. The index returns to 0, so a retry fetches the
// configuration and all tables again, including those that had already arrived.
void LoadingScene::loadStart() {
    // Whatever the last attempt still had under way belongs to it, not to this one.
    if (attempt != nullptr) attempt->removeFromParent();
    attempt = pf::Node::create();
    if (attempt != nullptr) addChild(attempt);
    finished = false;
    index = 0;
    // The callback is wrapped with the new attempt, so the node has to be created and added before
    // this call.
    NtpChecker::getInstance()->check(
        pf::whileOnStage(attempt, [this](NtpChecker::NtpResult result) { ntpChecked(result); }));
}

void LoadingScene::ntpChecked(NtpChecker::NtpResult result) {
    switch (result) {
        case NtpChecker::NtpResult::Mismatch:
        case NtpChecker::NtpResult::Failed:
            fail();
            return;
        // An answer without a date is let through like a good one; just a mismatch or a failed
        // request stops the loading.
        case NtpChecker::NtpResult::Ok:
        case NtpChecker::NtpResult::NoDate:
            pf::atNextStep(attempt, [this] { load(); });
            return;
    }
}

// Starts one item per call and relies on that item's success to call it again, so downloads run
// one after another. With 15 entries the sixteenth call finds index equal to the count and
// finishes.
void LoadingScene::load() {
    const int count = static_cast<int>(queue.size());
    if (index < count) {
        // A copy, so the running function stays valid even if the queue is cleared while it is
        // called.
        LoadData item = queue[static_cast<size_t>(index)];
        // Moved on before the item starts: an answer that arrives at once must find the next
        // item, never this one again.
        ++index;
        if (progressBar != nullptr) {
            progressBar->stopAllActions();
            // The bar starts over for each item and fills in two seconds whatever the download
            // does; it does not measure progress.
            progressBar->runAction(pf::ProgressTo::create(kBarSeconds, 0.f, 100.f));
        }
        setText(item.name + kLoadingFormat);
        if (item.load) item.load();
        return;
    }
    if (index != count) return;
    // One durability point for the whole queue: the tables are fetched again at every start.
    BaseLoadDataManager::syncDownloadedTables();
    // From here on a tap on the screen reaches start().
    finished = true;
    if (progressBar != nullptr) {
        progressBar->stopAllActions();
        progressBar->setPercent(100.f);
    }
    if (auto* chara = dynamic_cast<LoadingCharaNode*>(childByName("loading_chara_node"))) chara->complete();
    setText(kTapToStart);
}

void LoadingScene::setText(const std::string& text) {
    if (auto* label = dynamic_cast<pf::ui::Text*>(childByName("text"))) label->setString(text);
}

// Success leads to versionGate instead of load, so no table is requested until the version
// question is settled.
void LoadingScene::loadConfig() {
    ConfigDataManager::getInstance()->load(guarded(&LoadingScene::versionGate), guarded(&LoadingScene::fail));
}

void LoadingScene::loadTable(const BaseLoadDataManager& table) {
    table.load(guarded(&LoadingScene::load), guarded(&LoadingScene::fail));
}

void LoadingScene::loadGodLevel() {
    loadTable(*GodLevelDataManager::getInstance());
}

void LoadingScene::loadRouletteTable() {
    loadTable(*RouletteTableDataManager::getInstance());
}

void LoadingScene::loadMissionTable() {
    loadTable(*MissionTableDataManager::getInstance());
}

void LoadingScene::loadSerialTable() {
    loadTable(*SerialTableDataManager::getInstance());
}

void LoadingScene::loadGachaTable() {
    loadTable(*GachaTableDataManager::getInstance());
}

void LoadingScene::loadLoginBonusTable() {
    loadTable(*LoginBonusTableDataManager::getInstance());
}

void LoadingScene::loadStageTable(int stage) {
    StageTableDataManager::getInstance()->load(stage, guarded(&LoadingScene::load), guarded(&LoadingScene::fail));
}

// needVersionUp answers 0 for a forced update and 1 for an offered one; other values let the
// loading continue. Without an application object the version is taken as "1.0.0".
void LoadingScene::versionGate() {
    pf::Application* app = pf::Application::instance();
    const std::string version = app != nullptr ? app->version() : std::string("1.0.0");
    const int need = ConfigDataManager::getInstance()->needVersionUp(version);
    // Cleared for each gate, because a retry loads the configuration again and may show a new
    // dialog that needs its own answer.
    updateAnswered = false;
    if (need == 0) {
        SimpleModalLayer* dialog = SimpleModalLayer::create(kForcedUpdateText);
        if (dialog == nullptr) {
            // Without its dialog the gate still holds: no way past it but the store.
            pf::log(pf::LogLevel::Error, "LoadingScene", "update dialog could not be made");
            return;
        }
        dialog->setOnClick(guarded(&LoadingScene::openStoreAndLeave));
        addChild(dialog, kZModal);
        dialog->show();
        return;
    }
    if (need == 1) {
        SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(
            kOfferedUpdateText, SimpleConfirmModalLayer::Yes, SimpleConfirmModalLayer::No);
        // An offered update is optional, so without its dialog the loading goes on, unlike the
        // forced case above.
        if (dialog == nullptr) {
            load();
            return;
        }
        dialog->setOnClickPositive(guarded(&LoadingScene::openStoreAndLeave));
        dialog->setOnClickNegative(pf::whileOnStage(attempt, [this] {
            // Both buttons share this flag and the first answer wins. A second "No" would call
            // load() twice and have two queue items running at once.
            if (updateAnswered) return;
            updateAnswered = true;
            load();
        }));
        addChild(dialog, kZModal);
        dialog->show();
        return;
    }
    load();
}

void LoadingScene::openStoreAndLeave() {
    if (updateAnswered) return;
    updateAnswered = true;
    // The address comes from a downloaded table: only a store page we know is opened.
    const std::string url = ConfigDataManager::getInstance()->getAppUrl();
    if (NativeLauncher::isBrowserUrlAllowed(url)) {
        NativeLauncher::launchBrowser(url.c_str());
    } else {
        pf::log(pf::LogLevel::Warn, "LoadingScene", "store address not allowed, not opened: " + url);
    }
    // Happens whether or not the store page was opened, so the player ends on the title screen and
    // has to pass the gate again to get further.
    pf::Stage::instance().replaceScene(Navigator::toTitle());
}

// Common end for a failed clock check, configuration or table. Nothing is retried until the player
// presses the button, which runs loadStart for a whole new attempt.
void LoadingScene::fail() {
    SimpleModalLayer* dialog = SimpleModalLayer::create(kErrorText);
    if (dialog == nullptr) {
        // No dialog to wait for: try again at once rather than hang on the loading screen.
        pf::log(pf::LogLevel::Error, "LoadingScene", "error dialog could not be made");
        // Put off to the next step, because loadStart removes the attempt node whose callback may
        // be running right now.
        pf::atNextStep(attempt, [this] { loadStart(); });
        return;
    }
    dialog->setOnClick(guarded(&LoadingScene::loadStart));
    addChild(dialog, kZModal);
    dialog->show();
}

void LoadingScene::start() {
    if (!finished) return;
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    // Cleared at once, so a second tap before the next step cannot set up the managers or change
    // the scene twice.
    finished = false;
    // Tied to the screen and not to the attempt, since the downloads are over. The managers are
    // set up first, so the next screen is picked and built on their prepared state.
    pf::atNextStep(this, [this] {
        setupManager();
        replaceNextScene(getNextScene());
    });
}

// Reached through start() after the full queue has loaded, so the downloaded tables are in place
// before these managers are set up.
void LoadingScene::setupManager() {
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    EdenSceneDataManager::getInstance()->setup();
    MissionTableDataManager::getInstance()->refresh();
}

LoadingScene::NextScene LoadingScene::getNextScene() const {
    return FirstScreenRule::next();
}

void LoadingScene::replaceNextScene(NextScene next) {
    // Carries the arguments for the chosen screen: story number and origin, or the stage-select
    // mode. That is why the three stage-select cases can share one branch.
    const FirstScreenRule::Choice choice = FirstScreenRule::describe(next);
    switch (next) {
        case NextScene::Play:
            UtilTransition::fade(FirstSceneChoice::playScene(), kFadeSeconds);
            return;
        case NextScene::Eden:
            UtilTransition::fade(FirstSceneChoice::edenScene(), kFadeSeconds);
            return;
        case NextScene::FirstStory:
            UtilTransition::fade(FirstSceneChoice::storyScene(choice.storyId, storyFrom(choice.origin)), kFadeSeconds);
            return;
        case NextScene::StageSelect:
        case NextScene::StageSelectFirst:
        case NextScene::StageSelectByRoute:
            UtilTransition::fade(FirstSceneChoice::stageSelectScene(stageSelectMode(choice.mode)), kFadeSeconds);
            return;
        // The one case that does not change the scene here; the player's answer to the dialog
        // does.
        case NextScene::SkipStoryQuestion:
            showSkipStoryQuestion();
            return;
    }
}

void LoadingScene::showSkipStoryQuestion() {
    SimpleConfirmModalLayer* dialog =
        SimpleConfirmModalLayer::create(kSkipStoryText, SimpleConfirmModalLayer::Yes, SimpleConfirmModalLayer::No);
    if (dialog == nullptr) {
        pf::log(pf::LogLevel::Error, "LoadingScene", "story question could not be made; the openings follow");
        // Goes on as if the answer were "No", but without calling answerSkipQuestion, so no answer
        // is recorded.
        UtilTransition::fade(FirstSceneChoice::opening0Scene(OpeningFrom::kFromFirstRun), kFadeSeconds);
        return;
    }
    skipAnswered = false;
    // The first of the two buttons wins, so a quick second press cannot record the opposite answer
    // or start another fade. "Yes" skips to the first stage selection, "No" plays the openings as
    // a first run.
    dialog->setOnClickPositive(pf::whileOnStage(this, [this] {
        if (skipAnswered) return;
        skipAnswered = true;
        // The answer is recorded before the next scene is built, here and in the "No" branch.
        FirstScreenRule::answerSkipQuestion(true);
        UtilTransition::fade(FirstSceneChoice::stageSelectScene(StageSelectConst::Mode::First), kFadeSeconds);
    }));
    dialog->setOnClickNegative(pf::whileOnStage(this, [this] {
        if (skipAnswered) return;
        skipAnswered = true;
        FirstScreenRule::answerSkipQuestion(false);
        UtilTransition::fade(FirstSceneChoice::opening0Scene(OpeningFrom::kFromFirstRun), kFadeSeconds);
    }));
    addChild(dialog, kZModal);
    dialog->show();
}
