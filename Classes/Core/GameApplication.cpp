#include "Core/GameApplication.h"

#include "Core/Const.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/PurchaseEventHandler.h"
#include "SDK/PushManager.h"
#include "SDK/ServiceSettings.h"
#include "Story/TitleScene.h"
#include "app/Stage.h"
#include "app/View.h"
#include "billing/Store.h"
#include "events/Events.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#if __has_include("scene/SpriteFrames.h")
#include "scene/SpriteFrames.h"
#define ARDELANE_HAS_SPRITE_FRAMES 1
#endif

namespace {

// A file name found in two of these folders resolves to the earlier one.
const char* const kSearchPaths[] = {
    "data",       "tesmo_studio", "sound_bgm",   "sound_effect",  "images/share", "images/rare", "images/mid_boss",
    "images/god", "images/enemy", "images/boss", "images/effect",
};

// The library's load hook: one log line with its own name, then the application object.
void ardelane_app_init() {
    pf::androidLog(3, "main", __func__);
    new GameApplication();
}

}  // namespace

PF_LIBRARY_LOAD_HOOK(ardelane_app_init)

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    if (_purchaseEventHandler) pf::billing::Store::instance().dropListener(_purchaseEventHandler.get());
}

GameApplication* GameApplication::sharedDelegate() {
    return dynamic_cast<GameApplication*>(pf::Application::instance());
}

void GameApplication::contextAttributes() {
    pf::ContextAttributes attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    pf::View::setContextAttributes(attrs);
}

bool GameApplication::onLaunch() {
    pf::Files& files = pf::Files::instance();
    for (const char* path : kSearchPaths) files.addSearchPath(path);
    // A process killed in the middle of a save leaves its temporary file; nothing else
    // would ever remove it.
    SaveStore::sweepTemporaries();

    pf::Stage& stage = pf::Stage::instance();
    if (stage.view() == nullptr) stage.setView(pf::View::create("Ardelane"));
    stage.setFrameInterval(1.0f / 60);
    stage.set2D();
    stage.setDepthTest(false);
    stage.view()->setDesignSize(640, 1136, pf::Fit::ShowAll);

    initialize();

#ifdef ARDELANE_HAS_SPRITE_FRAMES
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
#endif

    stage.run(TitleScene::createScene());
    return true;
}

void GameApplication::onBackground() {
    // What the screens and managers save on the way out is one commit, like a frame step's.
    SaveStore::Batch batch;
    pf::Stage::instance().stopLoop();
    // Screens keep what a process ended in the background would lose (the battle: its enemy).
    pf::Stage::instance().events().dispatch(ConstNotification::DID_ENTER_BACKGROUND);
    PlaySceneDataManager::getInstance()->saveLastPlayTime();
    // The Java side asks for the notification schedule on its own thread once we are in the
    // background; the snapshot it hands over is taken here, on the main thread, so it never
    // reads the player state while another thread could write it.
    PushManager::getInstance()->prepareSchedule();
    // Everything saved so far goes to the disk and into the store's main file:
    // the app may be killed in the background, and a journal can be lost where
    // the file is not.
    SaveStore::commitDurable();
    pf::KeyValueStore::instance().checkpoint();
}

void GameApplication::onForeground() {
    // The coins banked while away and the time they were counted from are one commit.
    SaveStore::Batch batch;
    UserDataManager* user = UserDataManager::getInstance();
    if (user->isSetup()) user->reset();
    pf::Stage::instance().startLoop();
    pf::Stage::instance().events().dispatch(ConstNotification::WILL_ENTER_FOREGROUND);
}

void GameApplication::initialize() {
    setupAnalytics();
    setupPurchase();
    setupReaderObject();
    setupAd();
}

void GameApplication::setupAnalytics() {
    GoogleAnalytics::setup(ServiceSettings::analyticsTrackingId());
}

void GameApplication::setupPurchase() {
    pf::billing::Store& store = pf::billing::Store::instance();
    if (_purchaseEventHandler) store.dropListener(_purchaseEventHandler.get());
    _purchaseEventHandler = std::make_unique<PurchaseEventHandler>();
    store.setListener(_purchaseEventHandler.get());
    store.init(nullptr);
    store.refresh();
}

void GameApplication::setupReaderObject() {
    pf::SceneLoader::registerReader("CoinNodeReader", CoinNodeReader::getInstance);
    pf::SceneLoader::registerReader("CrystalNodeReader", CrystalNodeReader::getInstance);
    pf::SceneLoader::registerReader("DiamondNodeReader", DiamondNodeReader::getInstance);
    pf::SceneLoader::registerReader("BatchNodeReader", BatchNodeReader::getInstance);
}

void GameApplication::setupAd() {
    SDK::AdsManager::getInstance()->init();
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    if (ads != nullptr) ads->showBanner();
}
