/*
 * Keeps the player's progress in the key-value store, except for the sin route, which is an
 * integer list file in the user data folder. Only the stage, sub-stage and enemy count also live
 * in the shared UserData: load() has to fill them before their getters are used, and their setters
 * write both places. The other getters read the store or the file on each call. Each setter ends
 * in SaveStore::flush(), which commits at once outside a frame step and leaves the commit to the
 * step's end inside one.
 */
#include "Manager/PlayerProgress.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "Manager/PlayerSave.h"
#include "Manager/PlayerTables.h"
#include "Manager/UserDataKey.h"
#include "base/Log.h"
#include "base/Trace.h"

using PlayerSave::kv;
using PlayerSave::saveBool;
using PlayerSave::saveInt;
using SaveStore::key;

namespace {

// Writers pass true so that the folder exists before the file is written; readers pass false, so
// that a mere question creates nothing.
std::string routePath(bool create) {
    return SaveStore::filePath(UserDataFile::Dir, UserDataFile::RouteTsumi, create);
}

}  // namespace

// On an empty save the player starts at stage 1, sub-stage 1, enemy 1.
void PlayerProgress::load() {
    auto& s = kv();
    data_.currentStageId = s.getInt(UserDataKey::CurrentStageId, 1);
    data_.currentSubStageId = s.getInt(UserDataKey::CurrentSubStageId, 1);
    data_.currentEnemyCountInStage = s.getInt(UserDataKey::CurrentEnemyCountInStage, 1);
}

// ---------------------------------------------------------------- sins

ConstEnum::Tsumi PlayerProgress::currentTsumi() const {
    // An unset key reads as 0, and the saved number is cast without a range check.
    return static_cast<ConstEnum::Tsumi>(kv().getInt(UserDataKey::CurrentTsumi, 0));
}

void PlayerProgress::setCurrentTsumi(ConstEnum::Tsumi tsumi) {
    saveInt(UserDataKey::CurrentTsumi, static_cast<int>(tsumi));
}

// Each sin has its own key, made by putting its number into the key format. The status is an
// integer, and isClearTsumi() accepts exactly 1 as cleared.
void PlayerProgress::setClearTsumi(ConstEnum::Tsumi tsumi) {
    saveInt(key(UserDataKey::StatusTsumi, static_cast<int>(tsumi)), 1);
}

bool PlayerProgress::isClearTsumi(ConstEnum::Tsumi tsumi) const {
    return kv().getInt(key(UserDataKey::StatusTsumi, static_cast<int>(tsumi)), 0) == 1;
}

// A sin stands on the route at most once, so a repeated call returns the same place. With the
// route [3, 5], adding 5 returns 1 and changes nothing, while adding 7 writes [3, 5, 7] and
// returns 2.
int PlayerProgress::addRouteTsumi(ConstEnum::Tsumi tsumi) {
    const int found = routeTsumi(tsumi);
    if (found >= 0) {
        return found;
    }
    std::vector<int> route = SaveStore::readIntList(routePath(false));
    route.push_back(static_cast<int>(tsumi));
    // The write is refused when the old file is damaged and its bytes cannot be kept aside first;
    // the old file then stays as it is.
    if (!SaveStore::writeIntList(routePath(true), route)) {
        pf::log(pf::LogLevel::Error, "save", "sin route not saved");
    }
    return static_cast<int>(route.size()) - 1;
}

// Places count from 0 in the order the sins were added. A sin added earlier in the same frame step
// is found too, because readIntList() answers from content still waiting to be written.
int PlayerProgress::routeTsumi(ConstEnum::Tsumi tsumi) const {
    const std::vector<int> route = SaveStore::readIntList(routePath(false));
    const auto it = std::find(route.begin(), route.end(), static_cast<int>(tsumi));
    return it == route.end() ? -1 : static_cast<int>(it - route.begin());
}

pf::ValueList PlayerProgress::routeAllTsumi() const {
    return PlayerSave::toValues(SaveStore::readIntList(routePath(false)));
}

// ---------------------------------------------------------------- position

void PlayerProgress::setStageId(int id) {
    // stageId() answers from data_, so the store and the copy have to change together. The
    // sub-stage and the enemy count are not reset here; a caller that moves to a new stage sets
    // them itself.
    saveInt(UserDataKey::CurrentStageId, id);
    data_.currentStageId = id;
}

void PlayerProgress::setSubStageId(int id) {
    saveInt(UserDataKey::CurrentSubStageId, id);
    data_.currentSubStageId = id;
}

void PlayerProgress::setEnemyCountInStage(int count) {
    saveInt(UserDataKey::CurrentEnemyCountInStage, count);
    data_.currentEnemyCountInStage = count;
}

// The hit points are kept as decimal text because they may outgrow the store's integers. A missing
// value reads as 0, and so does text that is no number, but the latter leaves a warning.
pf::BigInteger PlayerProgress::enemyHp() const {
    const std::string text = kv().getString(UserDataKey::CurrentEnemyHp, "0");
    bool ok = false;
    pf::BigInteger hp = pf::BigInteger::fromString(text, &ok);
    if (!ok) {
        pf::warn("save_value", "current enemy hp is not a number: " + text);
        return pf::BigInteger(0);
    }
    return hp;
}

void PlayerProgress::setEnemyHp(const pf::BigInteger& hp) {
    kv().setString(UserDataKey::CurrentEnemyHp, hp.toString());
    SaveStore::flush();
}

// Moves the furthest position forward and never back; true only when it moved.
bool PlayerProgress::setMostReachStage(int stage, int subStage, int enemyCount) {
    auto& s = kv();
    const int savedStage = s.getInt(UserDataKey::MostReachStageId, 0);
    const int savedSub = s.getInt(UserDataKey::MostReachSubStageId, 0);
    const int savedCount = s.getInt(UserDataKey::MostReachEnemyCount, 0);
    const auto next = std::make_tuple(stage, subStage, enemyCount);
    const auto saved = std::make_tuple(savedStage, savedSub, savedCount);
    // Tuples compare from left to right, so the stage outweighs the sub-stage and that outweighs
    // the enemy count. With (2, 3, 40) saved, (2, 4, 1) is further, while (2, 3, 39) and an equal
    // position are not.
    if (!(next > saved)) {
        return false;
    }
    // The three parts are set before the single flush, so that a commit does not hold a mix of the
    // old and new position.
    s.setInt(UserDataKey::MostReachStageId, stage);
    s.setInt(UserDataKey::MostReachSubStageId, subStage);
    s.setInt(UserDataKey::MostReachEnemyCount, enemyCount);
    SaveStore::flush();
    return true;
}

// ---------------------------------------------------------------- flags and prompts

int PlayerProgress::rouletteLevel() const {
    return kv().getInt(UserDataKey::RouletteLevel, 1);
}
void PlayerProgress::setRouletteLevel(int level) {
    saveInt(UserDataKey::RouletteLevel, level);
}

bool PlayerProgress::alreadyBuyItem(int shopId) const {
    return kv().getBool(key(UserDataKey::AlreadyBuyItem, shopId), false);
}
void PlayerProgress::setAlreadyBuyItem(int shopId) {
    saveBool(key(UserDataKey::AlreadyBuyItem, shopId), true);
}

bool PlayerProgress::alreadyLotGacha() const {
    return kv().getBool(UserDataKey::AlreadyLotGacha, false);
}
void PlayerProgress::setAlreadyLotGacha() {
    saveBool(UserDataKey::AlreadyLotGacha, true);
}

bool PlayerProgress::alreadyLotRareGachaTicket() const {
    return kv().getBool(UserDataKey::AlreadyLotRareGachaTicket, false);
}
void PlayerProgress::setAlreadyLotRareGachaTicket() {
    saveBool(UserDataKey::AlreadyLotRareGachaTicket, true);
}

// Only answers whether to ask; the caller records the prompt with setAlreadyShowReview(), which
// silences it for that stage and sub-stage. A review already given silences it everywhere.
bool PlayerProgress::needShowReview(int stage, int subStage, int enemyCount) const {
    if (alreadyReview()) {
        return false;
    }
    // In sub-stages up to 11 of stage 1 the prompt comes at enemy 91 alone.
    if (stage == 1 && subStage <= 11) {
        return enemyCount == 91 && !alreadyShowReview(stage, subStage);
    }
    // Elsewhere it comes at enemies 51, 101, 151 and so on. Enemy 1 needs its own test because 1 %
    // 50 is also 1.
    return enemyCount != 1 && enemyCount % 50 == 1 && !alreadyShowReview(stage, subStage);
}

bool PlayerProgress::alreadyReview() const {
    return kv().getBool(UserDataKey::AlreadyReview, false);
}
void PlayerProgress::setAlreadyReview() {
    saveBool(UserDataKey::AlreadyReview, true);
}

bool PlayerProgress::alreadyShowReview(int stage, int subStage) const {
    return kv().getBool(key(UserDataKey::AlreadyShowReview, stage, subStage), false);
}
void PlayerProgress::setAlreadyShowReview(int stage, int subStage) {
    saveBool(key(UserDataKey::AlreadyShowReview, stage, subStage), true);
}

// The store holds the opposite, "already shown", so a fresh save answers true.
bool PlayerProgress::needShowPush() const {
    return !kv().getBool(UserDataKey::AlreadyShowPush, false);
}
void PlayerProgress::setAlreadyShowPush() {
    saveBool(UserDataKey::AlreadyShowPush, true);
}

int PlayerProgress::reincarnationCount() const {
    return kv().getInt(UserDataKey::ReincarnationCount, 0);
}

int PlayerProgress::incrementReincarnationCount() {
    // At the largest int the count stays there instead of overflowing.
    const int count = SaveStore::saturatingAdd(reincarnationCount(), 1);
    saveInt(UserDataKey::ReincarnationCount, count);
    return count;
}

bool PlayerProgress::alreadyShowBossAppearModal(int stageId) const {
    return kv().getBool(key(UserDataKey::AlreadyShowBossAppearModal, stageId), false);
}
void PlayerProgress::setAlreadyShowBossAppearModal(int stageId) {
    saveBool(key(UserDataKey::AlreadyShowBossAppearModal, stageId), true);
}

bool PlayerProgress::isStorySkip() const {
    return kv().getBool(UserDataKey::StorySkip, false);
}
// Unlike the one-time flags, this one can be switched off again.
void PlayerProgress::setStorySkip(bool skip) {
    saveBool(UserDataKey::StorySkip, skip);
}

// Not const, because the first call makes the code and saves it; later calls return the saved one.
// It is kept as text, so a leading zero is not lost.
std::string PlayerProgress::secretCode() {
    std::string code = kv().getString(UserDataKey::SecretCode, "");
    if (code.empty()) {
        code = PlayerTables::randomDigits(6);
        kv().setString(UserDataKey::SecretCode, code);
        SaveStore::flush();
    }
    return code;
}

// Takes false as well, after which isInitialized() answers as on a first run.
void PlayerProgress::setInitialized(bool done) {
    saveBool(UserDataKey::Initialize, done);
}

bool PlayerProgress::isInitialized() const {
    return kv().getBool(UserDataKey::Initialize, false);
}
