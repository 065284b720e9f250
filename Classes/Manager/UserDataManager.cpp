#include "Manager/UserDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "Core/Const.h"
#include "Core/ConstEffect.h"
#include "Manager/BounusData.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/TreeDataManager.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"

using SaveStore::key;

namespace {

pf::KeyValueStore& kv() {
    return SaveStore::store();
}

void dispatch(const std::string& name) {
    pf::Stage::instance().events().dispatch(name);
}

void saveInt(const std::string& k, int v) {
    kv().setInt(k, v);
    SaveStore::flush();
}

void saveBool(const std::string& k, bool v) {
    kv().setBool(k, v);
    SaveStore::flush();
}

int64_t readTime(const std::string& k) {
    return SaveStore::truncateTime(kv().getDouble(k, 0.0));
}

pf::ValueList toValues(const std::vector<int>& ids) {
    pf::ValueList out;
    out.reserve(ids.size());
    for (int id : ids) {
        out.emplace_back(id);
    }
    return out;
}

std::vector<int> toInts(const pf::ValueList& values) {
    std::vector<int> out;
    out.reserve(values.size());
    for (const auto& v : values) {
        out.push_back(v.toInt());
    }
    return out;
}

std::string deckPath(bool create) {
    return SaveStore::filePath(UserDataFile::Dir, UserDataFile::Deck, create);
}

std::string charaIdsPath(int grade, bool create) {
    return SaveStore::filePath(UserDataFile::Dir, key(UserDataFile::HasCharaIds, grade), create);
}

std::string routePath(bool create) {
    return SaveStore::filePath(UserDataFile::Dir, UserDataFile::RouteTsumi, create);
}

// The clamp of a capped amount. A missing table row is no cap of 0: it must not
// lower what the player holds, so only the floor at 0 applies and a gain is held
// at the current amount until the row is back.
struct Capped {
    int value;
    int cap;
};

Capped clampToCap(int n, int current, bool rowFound, int rowCap) {
    if (!rowFound) {
        const int held = std::max(current, 0);
        return {std::clamp(n, 0, held), held};
    }
    if (rowCap <= 0) {
        return {0, 0};
    }
    return {std::clamp(n, 0, rowCap), rowCap};
}

// Remaining seconds of a construction: 0 when none runs, -1 once it is due.
int restConstruction(int64_t start, float required) {
    if (start == 0) {
        return 0;
    }
    const double elapsed = SaveStore::elapsedSince(start);
    if (elapsed <= 0) {
        return -1;
    }
    const double rest = static_cast<double>(required) - elapsed;
    if (rest > 0) {
        return rest >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(rest);
    }
    return -1;
}

int ticketKind(ConstEnum::CurrencyType type) {
    return static_cast<int>(type);
}

// An amount the player holds is never below 0, as every setter keeps it: a negative one
// in the store is damage. It reads as 0, said once per key (the cache is reloaded at every
// return to the foreground, the store keeps the value until the amount changes).
int readAmount(const std::string& k) {
    const int v = kv().getInt(k, 0);
    if (v >= 0) {
        return v;
    }
    static std::set<std::string> reported;
    if (reported.insert(k).second) {
        pf::warn("save_value", k + " holds " + std::to_string(v) + ", read as 0");
    }
    return 0;
}

}  // namespace

// Table rows shared by many lives (life level, skill, attack level), looked up once
// per reload instead of once per life; a reload builds one record per owned life.
struct UserDataManager::RowMemo {
    std::map<int, PlayerTables::LifeLevelRow> lifeLevels;
    std::map<int, PlayerTables::SkillRow> skills;
    std::map<std::tuple<int, int, int>, double> attackWeights;
    int missingRows = 0;  // owned lives without a character row, told once per reload
};

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;

// ---------------------------------------------------------------- lifecycle

void UserDataManager::setup() {
    if (_isSetup) {
        return;
    }
    _isSetup = true;
    if (isFirstInstall()) {
        firstInstall();
    }
    reset();
    // Work that waited for the player data, in the order it came.
    std::vector<std::function<void()>> waiting;
    waiting.swap(_afterSetup);
    for (auto& fn : waiting) {
        fn();
    }
}

void UserDataManager::whenSetup(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    if (_isSetup) {
        fn();
        return;
    }
    _afterSetup.push_back(std::move(fn));
}

void UserDataManager::firstInstall() {
    PlayerTables::trackFirstInstall();
    _charaDatas.clear();
    setFarmLevel(1);
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
        TreeDataManager::resetStartTime(tree);
    }
    setCurrentStageId(1);

    // The starting deck: the first three lives go to slots 2, 4 and 3; the next two
    // places are kept for grade-2 lives (slots 1 and 0).
    static const int kSlotOrder[Const::MAX_DECK_SIZE] = {2, 4, 3, 1, 0};
    int position = 0;
    for (int grade = 1; grade <= 2; ++grade) {
        for (int id : PlayerTables::charaIdsFromGrade(grade)) {
            addHasCharaId(id, static_cast<ConstEnum::CharaGrade>(grade));
            if (position < Const::MAX_DECK_SIZE) {
                if (position < 3 || grade == 2) {
                    setDeck(kSlotOrder[position], id);
                }
                ++position;
            }
        }
    }
    saveBool(UserDataKey::Initialize, true);
}

void UserDataManager::reset() {
    auto& s = kv();
    _data.godLevel = s.getInt(UserDataKey::GodLevel, 1);
    _data.farmLevel = s.getInt(UserDataKey::FarmLevel, 1);
    _data.fridgeLevel = s.getInt(UserDataKey::FridgeLevel, 1);
    _data.trainerLevel = s.getInt(UserDataKey::TrainerLevel, 1);
    _data.hasApple = readAmount(UserDataKey::HasApple);
    _data.hasCoin = readAmount(UserDataKey::HasCoin);
    _data.hasDiamond = readAmount(UserDataKey::HasDiamond);
    _data.hasCrystal = readAmount(UserDataKey::HasCrystal);
    _data.hasBronzeTicket = readAmount(key(UserDataKey::HasTicket, ticketKind(ConstEnum::CurrencyType::Bronze)));
    _data.hasSilverTicket = readAmount(key(UserDataKey::HasTicket, ticketKind(ConstEnum::CurrencyType::Silver)));
    _data.hasGoldTicket = readAmount(key(UserDataKey::HasTicket, ticketKind(ConstEnum::CurrencyType::Gold)));
    _data.currentStageId = s.getInt(UserDataKey::CurrentStageId, 1);
    _data.currentSubStageId = s.getInt(UserDataKey::CurrentSubStageId, 1);
    _data.currentEnemyCountInStage = s.getInt(UserDataKey::CurrentEnemyCountInStage, 1);
    _data.hasGachaTicket = readAmount(key(UserDataKey::HasGachaTicket, 0));
    _data.hasGachaRareTicket = readAmount(key(UserDataKey::HasGachaTicket, 1));

    dropUnknownLives();
    _charaDatas.clear();
    RowMemo memo;
    const pf::ValueList owned = getHasCharaIds();
    _charaDatas.reserve(owned.size());
    for (const auto& id : owned) {
        _charaDatas.push_back(buildRecord(id.toInt(), &memo));
    }
    if (memo.missingRows > 0) {
        pf::warn("chara_row", "no character row for " + std::to_string(memo.missingRows) + " owned lives");
    }
}

// An owned-lives list naming lives the character table does not know (a damaged or altered
// file) loses them here, once: every later read would otherwise meet them again. Judged by
// the table's list of ids; without one nothing can be judged and nothing is dropped.
void UserDataManager::dropUnknownLives() {
    std::unordered_set<int> known;
    for (const auto& v : CharaTableDataManager::getInstance()->getCharaIds()) {
        known.insert(v.toInt());
    }
    if (known.empty()) {
        return;
    }
    size_t dropped = 0;
    for (int grade = 1; grade <= 7; ++grade) {
        const std::string path = charaIdsPath(grade, false);
        std::vector<int> ids = SaveStore::readIntList(path);
        const size_t before = ids.size();
        std::erase_if(ids, [&known](int id) { return !known.contains(id); });
        if (ids.size() == before) {
            continue;
        }
        if (SaveStore::writeIntList(path, ids)) {
            dropped += before - ids.size();
        }
    }
    if (dropped > 0) {
        pf::warn("save_damaged", std::to_string(dropped) + " owned lives unknown to the character table dropped");
    }
}

bool UserDataManager::isSetup() const {
    return _isSetup;
}

bool UserDataManager::isFirstInstall() const {
    return !kv().getBool(UserDataKey::Initialize, false);
}

// ---------------------------------------------------------------- facilities

int UserDataManager::getFarmLevel() const { return _data.farmLevel; }
int UserDataManager::getFridgeLevel() const { return _data.fridgeLevel; }
int UserDataManager::getTrainerLevel() const { return _data.trainerLevel; }

void UserDataManager::setFarmLevel(int level) {
    _data.farmLevel = level;
    saveInt(UserDataKey::FarmLevel, level);
}

void UserDataManager::setFridgeLevel(int level) {
    _data.fridgeLevel = level;
    saveInt(UserDataKey::FridgeLevel, level);
    dispatch(UserDataNotification::DidChangeFridgeLevel);
}

void UserDataManager::setTrainerLevel(int level) {
    _data.trainerLevel = level;
    saveInt(UserDataKey::TrainerLevel, level);
}

void UserDataManager::incrementFarmLevel() { setFarmLevel(SaveStore::saturatingAdd(_data.farmLevel, 1)); }
void UserDataManager::incrementFridgeLevel() { setFridgeLevel(SaveStore::saturatingAdd(_data.fridgeLevel, 1)); }
void UserDataManager::incrementTrainerLevel() { setTrainerLevel(SaveStore::saturatingAdd(_data.trainerLevel, 1)); }

int UserDataManager::getConstructionStatusFarm() const { return kv().getInt(UserDataKey::FarmConstructionStatus, 0); }
int UserDataManager::getConstructionStatusFridge() const { return kv().getInt(UserDataKey::FridgeConstructionStatus, 0); }
int UserDataManager::getConstructionStatusTrainer() const { return kv().getInt(UserDataKey::TrainerConstructionStatus, 0); }

bool UserDataManager::isConstructionFarm() const { return getConstructionStatusFarm() != 0; }
bool UserDataManager::isConstructionFridge() const { return getConstructionStatusFridge() != 0; }
bool UserDataManager::isConstructionTrainer() const { return getConstructionStatusTrainer() != 0; }

int64_t UserDataManager::getStartTimeConstructionFarm() const { return readTime(UserDataKey::FarmConstructionTime); }
int64_t UserDataManager::getStartTimeConstructionFridge() const { return readTime(UserDataKey::FridgeConstructionTime); }
int64_t UserDataManager::getStartTimeConstructionTrainer() const { return readTime(UserDataKey::TrainerConstructionTime); }

namespace {
void startConstruction(const std::string& timeKey, const std::string& statusKey) {
    kv().setDouble(timeKey, static_cast<double>(SaveStore::now()));
    kv().setInt(statusKey, 1);
    SaveStore::flush();
}
void endConstruction(const std::string& timeKey, const std::string& statusKey) {
    kv().setDouble(timeKey, 0.0);
    kv().setInt(statusKey, 0);
    SaveStore::flush();
}
}  // namespace

void UserDataManager::setConstructionFarm() { startConstruction(UserDataKey::FarmConstructionTime, UserDataKey::FarmConstructionStatus); }
void UserDataManager::setConstructionFridge() { startConstruction(UserDataKey::FridgeConstructionTime, UserDataKey::FridgeConstructionStatus); }
void UserDataManager::setConstructionTrainer() { startConstruction(UserDataKey::TrainerConstructionTime, UserDataKey::TrainerConstructionStatus); }

void UserDataManager::setComplateConstructionFarm() { saveInt(UserDataKey::FarmConstructionStatus, 2); }
void UserDataManager::setComplateConstructionFridge() { saveInt(UserDataKey::FridgeConstructionStatus, 2); }
void UserDataManager::setComplateConstructionTrainer() { saveInt(UserDataKey::TrainerConstructionStatus, 2); }

void UserDataManager::complateConstructionFarm() { endConstruction(UserDataKey::FarmConstructionTime, UserDataKey::FarmConstructionStatus); }
void UserDataManager::complateConstructionFridge() { endConstruction(UserDataKey::FridgeConstructionTime, UserDataKey::FridgeConstructionStatus); }
void UserDataManager::complateConstructionTrainer() { endConstruction(UserDataKey::TrainerConstructionTime, UserDataKey::TrainerConstructionStatus); }

int UserDataManager::getRestSecondComplateConstructionFarm() const {
    const int64_t start = getStartTimeConstructionFarm();
    return start == 0 ? 0 : restConstruction(start, PlayerTables::farm(_data.farmLevel).requireLevelupTime);
}

int UserDataManager::getRestSecondComplateConstructionFridge() const {
    const int64_t start = getStartTimeConstructionFridge();
    return start == 0 ? 0 : restConstruction(start, PlayerTables::fridge(_data.fridgeLevel).requireLevelupTime);
}

int UserDataManager::getRestSecondComplateConstructionTrainer() const {
    const int64_t start = getStartTimeConstructionTrainer();
    return start == 0 ? 0 : restConstruction(start, PlayerTables::trainer(_data.trainerLevel).requireLevelupTime);
}

int UserDataManager::getGodLevel() const { return _data.godLevel; }

// ---------------------------------------------------------------- currencies

int UserDataManager::getHasApple() const { return _data.hasApple; }

int UserDataManager::getMaxApple() const {
    const auto row = PlayerTables::fridge(_data.fridgeLevel);
    return row.found ? std::max(row.storage, 0) : 0;
}

bool UserDataManager::setApple(int n) {
    const auto row = PlayerTables::fridge(_data.fridgeLevel);
    const Capped c = clampToCap(n, _data.hasApple, row.found, row.storage);
    kv().setInt(UserDataKey::HasApple, c.value);
    SaveStore::flush();
    _data.hasApple = c.value;
    dispatch(UserDataNotification::DidChangeHasApple);
    // Without a storehouse row there is no capacity to reach (as isMaxHasApple says).
    return row.found && c.value == c.cap;
}

bool UserDataManager::useApple(int n) { return setApple(SaveStore::saturatingSub(_data.hasApple, n)); }
bool UserDataManager::addApple(int n) { return setApple(SaveStore::saturatingAdd(_data.hasApple, n)); }

bool UserDataManager::isMaxHasApple() const {
    const auto row = PlayerTables::fridge(_data.fridgeLevel);
    if (!row.found) {
        return false;
    }
    return _data.hasApple == std::max(row.storage, 0);
}

int UserDataManager::getHasCoin() const { return _data.hasCoin; }

int UserDataManager::getMaxCoin() const {
    const auto row = PlayerTables::godLevel(_data.godLevel);
    return row.found ? std::max(row.maxCoin, 0) : 0;
}

bool UserDataManager::setCoin(int n, bool notify) {
    const auto row = PlayerTables::godLevel(_data.godLevel);
    Capped c = clampToCap(n, _data.hasCoin, row.found, row.maxCoin);
    if (n > c.value && _data.hasCoin > c.value) {
        // Bought coins above the cap are the player's: earning adds nothing to
        // them, spending takes from them, but the cap never cuts them.
        c.value = std::min(n, _data.hasCoin);
    }
    kv().setInt(UserDataKey::HasCoin, c.value);
    SaveStore::flush();
    _data.hasCoin = c.value;
    if (notify) {
        dispatch(UserDataNotification::DidChangeHasCoin);
    }
    return c.value < c.cap;
}

bool UserDataManager::useCoin(int n, bool notify) { return setCoin(SaveStore::saturatingSub(_data.hasCoin, n), notify); }
bool UserDataManager::addCoin(int n, bool notify) { return setCoin(SaveStore::saturatingAdd(_data.hasCoin, n), notify); }

int UserDataManager::getHasDiamond() const { return _data.hasDiamond; }

void UserDataManager::setDiamond(int n, bool notify) {
    const int v = std::max(n, 0);
    kv().setInt(UserDataKey::HasDiamond, v);
    SaveStore::flush();
    _data.hasDiamond = v;
    if (notify) {
        dispatch(UserDataNotification::DidChangeHasDiamond);
    }
}

void UserDataManager::useDiamond(int n, bool notify) { setDiamond(SaveStore::saturatingSub(_data.hasDiamond, n), notify); }
void UserDataManager::addDiamond(int n, bool notify) { setDiamond(SaveStore::saturatingAdd(_data.hasDiamond, n), notify); }

int UserDataManager::getHasCrystal() const { return _data.hasCrystal; }

void UserDataManager::setCrystal(int n, bool notify) {
    const int v = std::max(n, 0);
    kv().setInt(UserDataKey::HasCrystal, v);
    SaveStore::flush();
    _data.hasCrystal = v;
    if (notify) {
        dispatch(UserDataNotification::DidChangeHasCrystal);
    }
}

void UserDataManager::useCrystal(int n, bool notify) { setCrystal(SaveStore::saturatingSub(_data.hasCrystal, n), notify); }
void UserDataManager::addCrystal(int n, bool notify) { setCrystal(SaveStore::saturatingAdd(_data.hasCrystal, n), notify); }

int UserDataManager::getHasTicket(ConstEnum::CurrencyType type) const {
    switch (type) {
        case ConstEnum::CurrencyType::Bronze: return _data.hasBronzeTicket;
        case ConstEnum::CurrencyType::Silver: return _data.hasSilverTicket;
        default: return _data.hasGoldTicket;
    }
}

void UserDataManager::setTicket(ConstEnum::CurrencyType type, int n) {
    const int v = std::max(n, 0);
    kv().setInt(key(UserDataKey::HasTicket, ticketKind(type)), v);
    SaveStore::flush();
    switch (type) {
        case ConstEnum::CurrencyType::Bronze: _data.hasBronzeTicket = v; break;
        case ConstEnum::CurrencyType::Silver: _data.hasSilverTicket = v; break;
        default: _data.hasGoldTicket = v; break;
    }
    dispatch(UserDataNotification::DidChangeHasTicket);
}

void UserDataManager::useTicket(ConstEnum::CurrencyType type, int n) { setTicket(type, SaveStore::saturatingSub(getHasTicket(type), n)); }
void UserDataManager::addTicket(ConstEnum::CurrencyType type, int n) { setTicket(type, SaveStore::saturatingAdd(getHasTicket(type), n)); }

int UserDataManager::getHasGachaTicket(ConstEnum::GachaTicketType type) const {
    return type == ConstEnum::GachaTicketType::Normal ? _data.hasGachaTicket : _data.hasGachaRareTicket;
}

void UserDataManager::setGachaTicket(ConstEnum::GachaTicketType type, int n) {
    const int v = std::max(n, 0);
    kv().setInt(key(UserDataKey::HasGachaTicket, static_cast<int>(type)), v);
    SaveStore::flush();
    if (type == ConstEnum::GachaTicketType::Normal) {
        _data.hasGachaTicket = v;
    } else {
        _data.hasGachaRareTicket = v;
    }
}

void UserDataManager::useGachaTicket(ConstEnum::GachaTicketType type, int n) { setGachaTicket(type, SaveStore::saturatingSub(getHasGachaTicket(type), n)); }
void UserDataManager::addGachaTicket(ConstEnum::GachaTicketType type, int n) { setGachaTicket(type, SaveStore::saturatingAdd(getHasGachaTicket(type), n)); }

void UserDataManager::addBonus(ConstEnum::BounusItemType type, int n) {
    using T = ConstEnum::BounusItemType;
    switch (type) {
        case T::Coin: addCoin(n, true); break;
        case T::Diamond: addDiamond(n, true); break;
        case T::Crystal: addCrystal(n, true); break;
        case T::BronzeTicket: addTicket(ConstEnum::CurrencyType::Bronze, n); break;
        case T::SilverTicket: addTicket(ConstEnum::CurrencyType::Silver, n); break;
        case T::GoldTicket: addTicket(ConstEnum::CurrencyType::Gold, n); break;
        case T::GachaTicket: addGachaTicket(ConstEnum::GachaTicketType::Normal, n); break;
        case T::GachaRareTicket: addGachaTicket(ConstEnum::GachaTicketType::Rare, n); break;
        default: break;
    }
}

void UserDataManager::addPurchasedItem(ConstEnum::BounusItemType type, int n) {
    if (type != ConstEnum::BounusItemType::Coin) {
        addBonus(type, n);
        return;
    }
    // What was paid for is never clipped by the coin cap.
    const int v = std::max(SaveStore::saturatingAdd(_data.hasCoin, std::max(n, 0)), 0);
    kv().setInt(UserDataKey::HasCoin, v);
    SaveStore::flush();
    _data.hasCoin = v;
    dispatch(UserDataNotification::DidChangeHasCoin);
}

void UserDataManager::addBonus(const BounusData& bonus) {
    addBonus(bonus.type, bonus.value);
}

// ---------------------------------------------------------------- sins and position

ConstEnum::Tsumi UserDataManager::getCurrentTsumi() const {
    return static_cast<ConstEnum::Tsumi>(kv().getInt(UserDataKey::CurrentTsumi, 0));
}

void UserDataManager::setCurrentTsumi(ConstEnum::Tsumi tsumi) { saveInt(UserDataKey::CurrentTsumi, static_cast<int>(tsumi)); }

void UserDataManager::setClearTsumi(ConstEnum::Tsumi tsumi) { saveInt(key(UserDataKey::StatusTsumi, static_cast<int>(tsumi)), 1); }

bool UserDataManager::isClearTsumi(ConstEnum::Tsumi tsumi) const {
    return kv().getInt(key(UserDataKey::StatusTsumi, static_cast<int>(tsumi)), 0) == 1;
}

int UserDataManager::addRouteTsumi(ConstEnum::Tsumi tsumi) {
    const int found = getRouteTsumi(tsumi);
    if (found >= 0) {
        return found;
    }
    std::vector<int> route = SaveStore::readIntList(routePath(false));
    route.push_back(static_cast<int>(tsumi));
    if (!SaveStore::writeIntList(routePath(true), route)) {
        pf::log(pf::LogLevel::Error, "save", "sin route not saved");
    }
    return static_cast<int>(route.size()) - 1;
}

int UserDataManager::getRouteTsumi(ConstEnum::Tsumi tsumi) const {
    const std::vector<int> route = SaveStore::readIntList(routePath(false));
    const auto it = std::find(route.begin(), route.end(), static_cast<int>(tsumi));
    return it == route.end() ? -1 : static_cast<int>(it - route.begin());
}

bool UserDataManager::canPlayTsumi(ConstEnum::Tsumi tsumi) const { return getRouteTsumi(tsumi) >= 0; }

pf::ValueList UserDataManager::getRouteAllTsumi() const { return toValues(SaveStore::readIntList(routePath(false))); }

int UserDataManager::getRouteTeumiCount() const { return static_cast<int>(getRouteAllTsumi().size()); }

int UserDataManager::getCurrentStageId() const { return _data.currentStageId; }
int UserDataManager::getCurrentSubStageId() const { return _data.currentSubStageId; }
int UserDataManager::getCurrentEnemyCountInStage() const { return _data.currentEnemyCountInStage; }

void UserDataManager::setCurrentStageId(int id) {
    saveInt(UserDataKey::CurrentStageId, id);
    _data.currentStageId = id;
}

void UserDataManager::setCurrentSubStageId(int id) {
    saveInt(UserDataKey::CurrentSubStageId, id);
    _data.currentSubStageId = id;
}

void UserDataManager::setCurrentEnemyCountInStage(int count) {
    saveInt(UserDataKey::CurrentEnemyCountInStage, count);
    _data.currentEnemyCountInStage = count;
}

// The cache always equals the saved value once set up, so the increments work on it
// and need no store read.
void UserDataManager::incrementCurrentStageId() { setCurrentStageId(SaveStore::saturatingAdd(_data.currentStageId, 1)); }
void UserDataManager::incrementCurrentSubStageId() { setCurrentSubStageId(SaveStore::saturatingAdd(_data.currentSubStageId, 1)); }
void UserDataManager::incrementCurrentEnemyCountInStage() {
    setCurrentEnemyCountInStage(SaveStore::saturatingAdd(_data.currentEnemyCountInStage, 1));
}

pf::BigInteger UserDataManager::getCurrentEnemyHp() const {
    const std::string text = kv().getString(UserDataKey::CurrentEnemyHp, "0");
    bool ok = false;
    pf::BigInteger hp = pf::BigInteger::fromString(text, &ok);
    if (!ok) {
        pf::warn("save_value", "current enemy hp is not a number: " + text);
        return pf::BigInteger(0);
    }
    return hp;
}

void UserDataManager::setCurrentEnemyHp(const pf::BigInteger& hp) {
    kv().setString(UserDataKey::CurrentEnemyHp, hp.toString());
    SaveStore::flush();
}

bool UserDataManager::setMostReachStage(int stage, int subStage, int enemyCount) {
    auto& s = kv();
    const int savedStage = s.getInt(UserDataKey::MostReachStageId, 0);
    const int savedSub = s.getInt(UserDataKey::MostReachSubStageId, 0);
    const int savedCount = s.getInt(UserDataKey::MostReachEnemyCount, 0);
    const auto next = std::make_tuple(stage, subStage, enemyCount);
    const auto saved = std::make_tuple(savedStage, savedSub, savedCount);
    if (!(next > saved)) {
        return false;
    }
    s.setInt(UserDataKey::MostReachStageId, stage);
    s.setInt(UserDataKey::MostReachSubStageId, subStage);
    s.setInt(UserDataKey::MostReachEnemyCount, enemyCount);
    SaveStore::flush();
    return true;
}

// ---------------------------------------------------------------- flags and prompts

int UserDataManager::getRouletteLevel() const { return kv().getInt(UserDataKey::RouletteLevel, 1); }
void UserDataManager::setRouletteLevel(int level) { saveInt(UserDataKey::RouletteLevel, level); }

bool UserDataManager::alreadyBuyItem(int shopId) const { return kv().getBool(key(UserDataKey::AlreadyBuyItem, shopId), false); }
void UserDataManager::setAlreadyBuyItem(int shopId) { saveBool(key(UserDataKey::AlreadyBuyItem, shopId), true); }

bool UserDataManager::alreadyLotGacha() const { return kv().getBool(UserDataKey::AlreadyLotGacha, false); }
void UserDataManager::setAlreadyLotGacha() { saveBool(UserDataKey::AlreadyLotGacha, true); }

bool UserDataManager::alreadyLotRareGachaTicket() const { return kv().getBool(UserDataKey::AlreadyLotRareGachaTicket, false); }
void UserDataManager::setAlreadyLotRareGachaTicket() { saveBool(UserDataKey::AlreadyLotRareGachaTicket, true); }

bool UserDataManager::needShowReview(int stage, int subStage, int enemyCount) const {
    if (getAlreadyReview()) {
        return false;
    }
    if (stage == 1 && subStage <= 11) {
        return enemyCount == 91 && !getAlreadyShowReview(stage, subStage);
    }
    return enemyCount != 1 && enemyCount % 50 == 1 && !getAlreadyShowReview(stage, subStage);
}

bool UserDataManager::getAlreadyReview() const { return kv().getBool(UserDataKey::AlreadyReview, false); }
void UserDataManager::setAlreadyReview() { saveBool(UserDataKey::AlreadyReview, true); }

bool UserDataManager::getAlreadyShowReview(int stage, int subStage) const {
    return kv().getBool(key(UserDataKey::AlreadyShowReview, stage, subStage), false);
}
void UserDataManager::setAlreadyShowReview(int stage, int subStage) {
    saveBool(key(UserDataKey::AlreadyShowReview, stage, subStage), true);
}

bool UserDataManager::needShowPush() const { return !kv().getBool(UserDataKey::AlreadyShowPush, false); }
void UserDataManager::setAlreadyShowPusu() { saveBool(UserDataKey::AlreadyShowPush, true); }

int UserDataManager::getReincarnationCount() const { return kv().getInt(UserDataKey::ReincarnationCount, 0); }

int UserDataManager::incrementReincarnationCount() {
    const int count = SaveStore::saturatingAdd(getReincarnationCount(), 1);
    saveInt(UserDataKey::ReincarnationCount, count);
    return count;
}

bool UserDataManager::getAlreadyShowBossAppearModal(int stageId) const {
    return kv().getBool(key(UserDataKey::AlreadyShowBossAppearModal, stageId), false);
}
void UserDataManager::setAlreadyShowBossAppearModal(int stageId) {
    saveBool(key(UserDataKey::AlreadyShowBossAppearModal, stageId), true);
}

bool UserDataManager::isStorySkip() const { return kv().getBool(UserDataKey::StorySkip, false); }
void UserDataManager::setIsStorySkip(bool skip) { saveBool(UserDataKey::StorySkip, skip); }

std::string UserDataManager::getSecretCode() {
    std::string code = kv().getString(UserDataKey::SecretCode, "");
    if (code.empty()) {
        code = PlayerTables::randomDigits(6);
        kv().setString(UserDataKey::SecretCode, code);
        SaveStore::flush();
    }
    return code;
}

// ---------------------------------------------------------------- upkeep

bool UserDataManager::calcGodLevel() {
    const auto row = PlayerTables::godLevelFromTotal(getTotalCharaLevelUp());
    bool changed = false;
    if (row.found && row.level != _data.godLevel) {
        _data.godLevel = row.level;
        saveInt(UserDataKey::GodLevel, row.level);
        changed = true;
    }
    dispatch(UserDataNotification::DidChangeGodLevel);
    return changed;
}

std::string UserDataManager::getSaveDirPath(std::string dir, bool create) { return SaveStore::dirPath(dir, create); }

std::string UserDataManager::getSaveFilePath(std::string dir, std::string file, bool create) {
    return SaveStore::filePath(dir, file, create);
}

// ---------------------------------------------------------------- owned lives and deck

pf::ValueList UserDataManager::getHasCharaIdsFromGrade(ConstEnum::CharaGrade grade) const {
    return toValues(SaveStore::readIntList(charaIdsPath(static_cast<int>(grade), false)));
}

pf::ValueList UserDataManager::getHasCharaIds() const {
    pf::ValueList all;
    for (int grade = 7; grade >= 1; --grade) {
        for (auto& v : getHasCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade))) {
            all.push_back(std::move(v));
        }
    }
    return all;
}

UserDataManager::AddCharaResult UserDataManager::addHasCharaId(int id, ConstEnum::CharaGrade grade) {
    const int g = static_cast<int>(grade);
    std::vector<int> ids = SaveStore::readIntList(charaIdsPath(g, false));
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        return AddCharaResult::AlreadyOwned;
    }
    ids.push_back(id);
    if (!SaveStore::writeIntList(charaIdsPath(g, true), ids)) {
        pf::log(pf::LogLevel::Error, "save", "owned lives of grade " + std::to_string(g) + " not saved");
        return AddCharaResult::SaveFailed;
    }
    _charaDatas.push_back(createCharaData(id));
    return AddCharaResult::Added;
}

// Owned: the life has a record (the records follow the owned lists from the set-up on);
// before the set-up the lists themselves are asked.
bool UserDataManager::ownsLife(int id) const {
    if (_isSetup) {
        return findRecordConst(id) != nullptr;
    }
    for (int grade = 1; grade <= 7; ++grade) {
        const std::vector<int> ids = SaveStore::readIntList(charaIdsPath(grade, false));
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            return true;
        }
    }
    return false;
}

// The deck always has exactly five slots, each empty or holding a life the player owns,
// and a life in at most one of them. A file that says otherwise (damaged, hand-edited,
// cut short) is repaired here and reported.
std::vector<int> UserDataManager::readDeckFile(bool* repaired) const {
    SaveStore::FileState state = SaveStore::FileState::Ok;
    const std::string path = deckPath(false);
    std::vector<int> raw = SaveStore::readIntList(path, &state);
    std::vector<int> deck(raw);
    deck.resize(Const::MAX_DECK_SIZE, Const::NULL_CHARA_ID);
    for (size_t i = 0; i < deck.size(); ++i) {
        if (deck[i] == Const::NULL_CHARA_ID) {
            continue;
        }
        bool keep = ownsLife(deck[i]);
        for (size_t j = 0; keep && j < i; ++j) {
            keep = deck[j] != deck[i];
        }
        if (!keep) {
            deck[i] = Const::NULL_CHARA_ID;
        }
    }
    *repaired = state != SaveStore::FileState::Ok || deck != raw;
    // A damaged file was reported as it was read; a missing one is only a fresh deck.
    if (state == SaveStore::FileState::Ok && deck != raw) {
        pf::warn("save_damaged", path + ": deck repaired");
    }
    return deck;
}

pf::ValueList UserDataManager::getDeck() {
    bool repaired = false;
    std::vector<int> deck = readDeckFile(&repaired);
    if (repaired) {
        SaveStore::writeIntList(deckPath(true), deck);
    }
    return toValues(deck);
}

void UserDataManager::setDeck(int slot, int id) {
    if (slot < 0 || slot >= Const::MAX_DECK_SIZE) {
        pf::warn("deck_slot", std::to_string(slot));
        return;
    }
    if (id != Const::NULL_CHARA_ID && !ownsLife(id)) {
        pf::warn("deck_slot", "life " + std::to_string(id) + " is not owned");
        return;
    }
    bool repaired = false;
    std::vector<int> deck = readDeckFile(&repaired);
    const auto it = std::find(deck.begin(), deck.end(), id);
    if (it != deck.end()) {
        *it = deck[static_cast<size_t>(slot)];
    }
    deck[static_cast<size_t>(slot)] = id;
    SaveStore::writeIntList(deckPath(true), deck);
}

void UserDataManager::setDeck(const pf::ValueList& ids) {
    SaveStore::writeIntList(deckPath(true), toInts(ids));
}

CharaData* UserDataManager::findRecord(int id) { return _charaDatas.find(id); }

const CharaData* UserDataManager::findRecordConst(int id) const { return _charaDatas.find(id); }

CharaData UserDataManager::getCharaData(int id) const {
    const CharaData* r = findRecordConst(id);
    return r ? *r : CharaData::getNull();
}

namespace {

// The charge a skill needs at a skill level: its level value for a "charge" skill,
// else its fixed charge.
int needChargeOf(const PlayerTables::SkillRow& row, int skillLevel) {
    if (row.levelupTarget == ConstEffect::TARGET_CHARGE) {
        const float v = row.value(skillLevel);
        return std::isfinite(v) && std::fabs(v) < 2.0e9f ? static_cast<int>(v) : 0;
    }
    return row.charge;
}

int attackOf(int baseAttack, double attackWeight, float lifeWeight) {
    const double attack = std::trunc(static_cast<double>(baseAttack) * attackWeight * static_cast<double>(lifeWeight));
    if (!std::isfinite(attack)) {
        return 0;
    }
    return static_cast<int>(std::clamp(attack, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

CharaData UserDataManager::createCharaData(int id) const {
    return buildRecord(id, nullptr);
}

CharaData UserDataManager::buildRecord(int id, RowMemo* memo) const {
    auto lifeLevel = [memo](int level) {
        if (!memo) return PlayerTables::lifeLevel(level);
        auto it = memo->lifeLevels.find(level);
        if (it == memo->lifeLevels.end()) it = memo->lifeLevels.emplace(level, PlayerTables::lifeLevel(level)).first;
        return it->second;
    };
    auto skill = [memo](int skillId) {
        if (!memo) return PlayerTables::skill(skillId);
        auto it = memo->skills.find(skillId);
        if (it == memo->skills.end()) it = memo->skills.emplace(skillId, PlayerTables::skill(skillId)).first;
        return it->second;
    };
    auto attackWeight = [memo](int level, int type, int grade) {
        if (!memo) return PlayerTables::attackWeight(level, type, grade);
        const auto k = std::make_tuple(level, type, grade);
        auto it = memo->attackWeights.find(k);
        if (it == memo->attackWeights.end()) {
            it = memo->attackWeights.emplace(k, PlayerTables::attackWeight(level, type, grade)).first;
        }
        return it->second;
    };

    auto& s = kv();
    CharaData r(id);
    r.charaLevel = s.getInt(key(UserDataKey::CharaLevel, id), 1);
    r.attackLevel = s.getInt(key(UserDataKey::AttackLevel, id), 1);
    const auto life = lifeLevel(r.charaLevel);
    r.skillLevel = life.skillLevel;
    r.doingLevelUp = s.getBool(key(UserDataKey::DoingLevelUp, id), false);
    r.startTimeLevelUp = readTime(key(UserDataKey::StartTimeLevelUp, id));
    r.currentSkillCharge = s.getInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    r.useSkill = s.getBool(key(UserDataKey::CharaUseSkill, id), false);
    r.startTimeUseSkill = readTime(key(UserDataKey::StartTimeCharaUseSkill, id));
    const auto row = PlayerTables::chara(id);
    if (!row.found && id != Const::NULL_CHARA_ID) {
        if (memo) {
            ++memo->missingRows;
        } else {
            pf::warn("chara_row", "no character row for owned life " + std::to_string(id));
        }
    }
    r.grade = row.grade;
    r.skillId = row.skillId;
    r.attribute = row.attribute;
    r.baseAttack = row.attack;
    r.charaType = row.type;
    r.needSkillCharge = needChargeOf(skill(row.skillId), r.skillLevel);
    r.attack = attackOf(r.baseAttack, attackWeight(r.attackLevel, r.charaType, r.grade), life.weight);
    return r;
}

void UserDataManager::refreshDerived(CharaData& r) const {
    r.attack = calcCharaAttack(static_cast<ConstEnum::CharaType>(r.charaType), r.baseAttack, r.charaLevel,
                               r.attackLevel, static_cast<ConstEnum::CharaGrade>(r.grade));
}

// ---------------------------------------------------------------- levels and timers

bool UserDataManager::setCharaLevel(int id, int level) {
    saveInt(key(UserDataKey::CharaLevel, id), level);
    if (CharaData* r = findRecord(id)) {
        r->charaLevel = level;
        refreshDerived(*r);
        r->skillLevel = getCharaSkillLevelFromCharaLevel(id, level);
        r->needSkillCharge = getNeedSkillCharge(id, r->skillLevel);
    }
    return calcGodLevel();
}

bool UserDataManager::incrementCharaLevel(int id) {
    return setCharaLevel(id, SaveStore::saturatingAdd(kv().getInt(key(UserDataKey::CharaLevel, id), 1), 1));
}

bool UserDataManager::decrementCharaLevel(int id) {
    return setCharaLevel(id, std::max(SaveStore::saturatingSub(kv().getInt(key(UserDataKey::CharaLevel, id), 1), 1), 1));
}

void UserDataManager::setCharaAttackLevel(int id, int level) {
    saveInt(key(UserDataKey::AttackLevel, id), level);
    if (CharaData* r = findRecord(id)) {
        r->attackLevel = level;
        refreshDerived(*r);
    }
}

void UserDataManager::incrementCharaAttackLevel(int id) {
    setCharaAttackLevel(id, SaveStore::saturatingAdd(kv().getInt(key(UserDataKey::AttackLevel, id), 1), 1));
}

void UserDataManager::decrementCharaAttackLevel(int id) {
    setCharaAttackLevel(id, std::max(SaveStore::saturatingSub(kv().getInt(key(UserDataKey::AttackLevel, id), 1), 1), 1));
}

void UserDataManager::startCharaLevelUp(int id) {
    const int64_t now = SaveStore::now();
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), static_cast<double>(now));
    kv().setBool(key(UserDataKey::DoingLevelUp, id), true);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = now;
        r->doingLevelUp = true;
    }
}

void UserDataManager::complateCharaLevelUp(int id) {
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), 0.0);
    kv().setBool(key(UserDataKey::DoingLevelUp, id), false);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = 0;
        r->doingLevelUp = false;
    }
}

void UserDataManager::shorteningCharaLevel(int id, int64_t startTime) {
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), static_cast<double>(startTime));
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = startTime;
    }
}

int UserDataManager::getTotalCharaLevelUp() const {
    // Every level change asks for the total, so the owned lists are walked as plain numbers.
    const int nullLevel = CharaData::getNull().charaLevel;
    int64_t total = 0;
    for (int grade = 7; grade >= 1; --grade) {
        for (int id : SaveStore::readIntList(charaIdsPath(grade, false))) {
            const CharaData* r = findRecordConst(id);
            total += static_cast<int64_t>(r != nullptr ? r->charaLevel : nullLevel) - 1;
        }
    }
    return static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int UserDataManager::getCharaSkillLevelFromCharaLevel(int /*id*/, int level) const {
    return PlayerTables::lifeLevel(level).skillLevel;
}

int UserDataManager::getNeedSkillCharge(int id, int skillLevel) const {
    return needChargeOf(PlayerTables::skill(PlayerTables::chara(id).skillId), skillLevel);
}

int UserDataManager::calcCharaAttack(ConstEnum::CharaType type, int baseAttack, int charaLevel, int attackLevel,
                                     ConstEnum::CharaGrade grade) const {
    return attackOf(baseAttack, PlayerTables::attackWeight(attackLevel, static_cast<int>(type), static_cast<int>(grade)),
                    PlayerTables::lifeLevel(charaLevel).weight);
}

// ---------------------------------------------------------------- skills

void UserDataManager::setCharaSkillCharge(int id, int charge) {
    const int v = std::max(charge, 0);
    saveInt(key(UserDataKey::CurrentSkillCharge, id), v);
    if (CharaData* r = findRecord(id)) {
        r->currentSkillCharge = v;
    }
    dispatch(UserDataNotification::DidChangeSkillChargeAll);
    dispatch(key(UserDataNotification::DidChangeSkillChargeChara, id));
}

void UserDataManager::addCharaSkillCharge(int id, int n) {
    const CharaData r = getCharaData(id);
    setCharaSkillCharge(id, std::min(SaveStore::saturatingAdd(r.currentSkillCharge, n), r.needSkillCharge));
}

void UserDataManager::useCharaSkill(int id) {
    const int64_t now = SaveStore::now();
    kv().setDouble(key(UserDataKey::StartTimeCharaUseSkill, id), static_cast<double>(now));
    kv().setBool(key(UserDataKey::CharaUseSkill, id), true);
    kv().setInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->useSkill = true;
        r->startTimeUseSkill = now;
        r->currentSkillCharge = 0;
    }
}

void UserDataManager::stopCharaSkill(int id) {
    kv().setBool(key(UserDataKey::CharaUseSkill, id), false);
    kv().setDouble(key(UserDataKey::StartTimeCharaUseSkill, id), 0.0);
    kv().setInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->useSkill = false;
        r->startTimeUseSkill = 0;
        r->currentSkillCharge = 0;
    }
    dispatch(UserDataNotification::DidChangeSkillChargeAll);
    dispatch(key(UserDataNotification::DidChangeSkillChargeChara, id));
    dispatch(key(UserDataNotification::DidSetUnuseSkillChara, id));
}

// ---------------------------------------------------------------- sort orders

// A saved kind outside 1-5 (a damaged or foreign store) reads as the first kind, so the list
// and its sort button never see a kind they cannot name.
ConstEnum::Sort UserDataManager::getSortType() const {
    const int saved = kv().getInt(UserDataKey::CharaSort, 1);
    return static_cast<ConstEnum::Sort>(saved < 1 || saved > 5 ? 1 : saved);
}

ConstEnum::Sort UserDataManager::nextSortType() {
    int next = SaveStore::saturatingAdd(static_cast<int>(getSortType()), 1);
    if (next < 1 || next > 5) {
        next = 1;
    }
    saveInt(UserDataKey::CharaSort, next);
    return static_cast<ConstEnum::Sort>(next);
}

pf::ValueList UserDataManager::getCharaIds(ConstEnum::Sort sort) {
    using S = ConstEnum::Sort;
    std::vector<CharaData> records = _charaDatas.all();
    auto ids = [](const std::vector<CharaData>& rs) {
        pf::ValueList out;
        out.reserve(rs.size());
        for (const auto& r : rs) {
            out.emplace_back(r.charaId);
        }
        return out;
    };
    switch (sort) {
        case S::Rare:
            std::stable_sort(records.begin(), records.end(), [](const CharaData& a, const CharaData& b) { return a.grade > b.grade; });
            return ids(records);
        case S::CharaLevel:
            std::stable_sort(records.begin(), records.end(),
                             [](const CharaData& a, const CharaData& b) { return a.charaLevel > b.charaLevel; });
            return ids(records);
        case S::Attack:
            std::stable_sort(records.begin(), records.end(), [](const CharaData& a, const CharaData& b) { return a.attack > b.attack; });
            return ids(records);
        case S::Attribute: {
            // Red, blue, green; a life of any other attribute follows, so none drops out of the list.
            auto rank = [](int attribute) { return attribute >= 1 && attribute <= 3 ? attribute : 4; };
            std::stable_sort(records.begin(), records.end(),
                             [&](const CharaData& a, const CharaData& b) { return rank(a.attribute) < rank(b.attribute); });
            return ids(records);
        }
        default:
            return getDeck();
    }
}

// ---------------------------------------------------------------- debug

bool UserDataManager::needPlayMovie_debug() const { return _data.needPlayMovie; }

bool UserDataManager::toggleNeedPlayMovie_debug() {
    _data.needPlayMovie = !_data.needPlayMovie;
    return _data.needPlayMovie;
}

#ifndef ARDELANE_RELEASE
void UserDataManager::resetData_debug() {
    // Only the save folders and files we know by name; never the whole writable
    // directory (it holds the cached master data) and never a path outside it.
    auto& files = pf::Files::instance();
    const std::string root = files.writablePath();
    if (root.empty() || root.back() != '/') {
        pf::warn("reset_debug", "no writable directory");
        return;
    }
    for (const std::string& dir : {UserDataFile::Dir, std::string("ruiawa")}) {
        if (!dir.empty() && files.isDirectory(root + dir)) {
            files.removeDirectory(root + dir);
        }
    }
    if (files.stamp(root + "dtmaf").exists) {
        files.removeFile(root + "dtmaf");
    }
    saveBool(UserDataKey::Initialize, false);
    reset();
    _isSetup = false;
}
#endif
