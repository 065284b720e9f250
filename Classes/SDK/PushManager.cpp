/*
 * Builds the list of local notifications and hands it to the Java side in two separate steps.
 * prepareSchedule reads the game's timers, turns them into PushData entries and stores them as a
 * snapshot; later the registered native calls handOverSchedule, which sends that snapshot without
 * touching the game managers. The snapshot and its prepared flag are shared between the two steps
 * under _mutex, and prepareSchedule has to run first.
 */
#include "SDK/PushManager.h"

#include "Core/Const.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "SDK/NativeLauncher.h"
#include "SDK/PushData.h"
#include "android/Jni.h"
#include "base/Log.h"
#include "store/KeyValueStore.h"

namespace {

// The numeric value of the type is part of the saved key, so renumbering PushType would attach
// players' saved choices to other notifications.
std::string enableKey(PushManager::PushType type) {
    return SaveStore::key(UserDataKey::PushEnable, static_cast<int>(type));
}

// Applies until the player has saved a choice: roulette and boost-end notifications start switched
// off, the other types on.
bool defaultEnable(PushManager::PushType type) {
    return type != PushManager::PushType::Roulette && type != PushManager::PushType::BoostEnd;
}

struct Reminder {
    const char* text;
    int delay;
};

// Delays are in seconds: 86400 is 1 day, followed by 3, 5, 7, 14 and 30 days.
constexpr Reminder kReminders[] = {
    {"ミラクナ❓", 86400},
    {"神様、お仕事ですよ！アプリを起動して下さい", 259200},
    {"神様、生命がソウルが溜まりまくってます", 432000},
    {"神様、生命が暴走してます", 604800},
    {"神様....もう起動してはくれないのですか・・・", 1209600},
    {"もう知らないんだから！", 2592000},
};

constexpr int kRouteEnd = 16;

}  // namespace

PushManager::PushManager() {
    // The Java side asks for the schedule through this native once the app
    // has gone to the background.
    pf::jni::registerNative("GameActivity", "doSetPushData", "()V",
                            [](const std::vector<pf::jni::JavaValue>&) { nativeDoSetPushData(); });
}

PushManager::~PushManager() = default;

bool PushManager::getEnable(PushType type) const {
    return pf::KeyValueStore::instance().getBool(enableKey(type), defaultEnable(type));
}

// Flushes at once rather than leaving the changed setting pending in the store.
void PushManager::setEnable(PushType type, bool on) {
    auto& store = pf::KeyValueStore::instance();
    store.setBool(enableKey(type), on);
    SaveStore::flush();
}

std::string PushManager::getTitle(PushType type) {
    switch (type) {
        case PushType::Apple:
            return Const::APPLE + "が溜まった時";
        case PushType::Coin:
            return Const::COIN + "が溜まった時";
        case PushType::CharaLevelUp:
            return "生命レベルアップの完了";
        case PushType::TrainerConstruction:
            return Const::TRAINER + "の工事完了";
        case PushType::FarmConstruction:
            return Const::FARM + "の工事完了";
        case PushType::FridgeConstruction:
            return Const::FRIDGE + "の工事完了";
        case PushType::Roulette:
            return "ルーレットができる時";
        case PushType::BoostEnd:
            return "攻撃2倍ブースト終了時";
        default:
            return "";
    }
}

// The PushData constructor that takes a type fetches its text here; a type without a case gets an
// empty text.
std::string PushManager::getPushText(PushType type) {
    switch (type) {
        case PushType::Apple:
            return Const::FARM + "に" + Const::APPLE + "ができてますよ";
        case PushType::Coin:
            return Const::COIN + "が溜まりに溜まっております";
        case PushType::CharaLevelUp:
            return "生命のレベルアップが完了したようです";
        case PushType::TrainerConstruction:
            return Const::TRAINER + "の工事が完了しました";
        case PushType::FarmConstruction:
            return Const::FARM + "の工事が完了しました";
        case PushType::FridgeConstruction:
            return Const::FRIDGE + "の工事が完了しました";
        case PushType::Roulette:
            return "ルーレットが回せるようになりました";
        case PushType::BoostEnd:
            return "攻撃力二倍ブーストが止まりました";
        default:
            return "";
    }
}

// Collects the remaining seconds from the managers into plain values, so buildPushDatas can work
// from numbers alone, apart from the enable settings.
PushTimers PushManager::readTimers() {
    PushTimers t;
    auto* user = Singleton<UserDataManager>::getInstance();
    auto* play = Singleton<PlaySceneDataManager>::getInstance();
    t.coinMax = play->getRestSecondCoinMaxFromLastPlayTime();
    t.farmConstruction = user->getRestSecondComplateConstructionFarm();
    t.appleMax = TreeDataManager::getRestSecondAppleStepMax();
    t.fridgeConstruction = user->getRestSecondComplateConstructionFridge();
    t.trainerConstruction = user->getRestSecondComplateConstructionTrainer();
    t.charaLevelUps = LevelUpDataManager::getRestSecondCharaLevelUp();
    t.roulette = Singleton<EdenSceneDataManager>::getInstance()->getRestPlayRouletteTime();
    t.boost = play->getRestBoostSecond();
    return t;
}

std::vector<PushData> PushManager::getPushDatas() const {
    return buildPushDatas(readTimers());
}

// The order of the add calls sets the order of the list, and handOver numbers the notifications by
// it.
std::vector<PushData> PushManager::buildPushDatas(const PushTimers& t) const {
    std::vector<PushData> list;
    // A rest of zero or below means there is nothing to wait for, so no entry is made; a type the
    // player switched off is skipped too.
    auto add = [&](PushType type, int rest) {
        if (rest > 0 && getEnable(type)) list.emplace_back(type, rest);
    };
    add(PushType::Coin, t.coinMax);
    // A running construction of the trees replaces the apple notification
    // (-1, finished but not collected, is no construction).
    if (t.farmConstruction > 0)
        add(PushType::FarmConstruction, t.farmConstruction);
    else
        add(PushType::Apple, t.appleMax);
    // Independent of the farm and trainer choices: a fridge construction replaces no other
    // notification.
    add(PushType::FridgeConstruction, t.fridgeConstruction);
    // Likewise a construction of the level-up machines replaces their level-ups.
    if (t.trainerConstruction > 0) {
        // The branch depends on the timer, not on the setting: with trainer notifications switched
        // off, a running construction still suppresses the level-up entries.
        add(PushType::TrainerConstruction, t.trainerConstruction);
    } else {
        // One entry per positive timer: rests of 0, 60 and 300 give two notifications, at 60 and
        // 300 seconds.
        for (int rest : t.charaLevelUps) add(PushType::CharaLevelUp, rest);
    }
    add(PushType::Roulette, t.roulette);
    add(PushType::BoostEnd, t.boost);
    // Reminders bypass getEnable, so they are added even when the player has switched every type
    // off.
    for (const Reminder& r : kReminders) list.emplace_back(std::string(r.text), r.delay);
    return list;
}

// The player data must be set up and the tutorial route must have reached kRouteEnd: route 15
// gives false, route 16 true.
bool PushManager::scheduleAllowed() {
    return Singleton<UserDataManager>::getInstance()->isSetup() &&
           Singleton<TutorialManager>::getInstance()->currentRoute() >= kRouteEnd;
}

void PushManager::prepareSchedule() {
    std::vector<PushData> schedule;
    // Nothing at all, not even the reminders, before the player has finished
    // the tutorial.
    if (scheduleAllowed()) schedule = getPushDatas();
    // The timers were read before taking the lock, so it covers just the exchange of the snapshot.
    std::lock_guard<std::mutex> lock(_mutex);
    _snapshot = std::move(schedule);
    // Set even for an empty schedule, so that handOverSchedule can tell "nothing to send" from
    // "not prepared yet".
    _prepared = true;
}

void PushManager::handOverSchedule() {
    std::vector<PushData> schedule;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_prepared) {
            pf::log(pf::LogLevel::Warn, "PushManager", "schedule asked for before it was prepared");
            return;
        }
        // Copied so that the Java calls in handOver run without the lock. The snapshot stays in
        // place: a second request sends the same entries with the delays computed at preparation.
        schedule = _snapshot;
    }
    handOver(schedule);
}

void PushManager::handOver(const std::vector<PushData>& schedule) {
    // Ids restart at 1 on each hand-over: a coin entry followed by the six reminders gets ids 1 to
    // 7.
    int id = 1;
    for (const PushData& data : schedule) NativeLauncher::addPushData(id++, data.delay, data.text);
}

void nativeDoSetPushData() {
    Singleton<PushManager>::getInstance()->handOverSchedule();
}
