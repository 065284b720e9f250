/*
 * Keeps battle state in two places. Running skill effects live in the members, keyed by life id,
 * and are lost with the process; boost, idle coins, flags and the present-box clock go to the save
 * store, and the field layout to its own file. The store setters flush at once, so a change does
 * not wait for a later save. Skill effects are added and removed per life, with resetSkillUsing
 * ending those of one life and setup those of all. The getters combine what is left, so nothing
 * needs recalculating after a removal.
 */
#include "Manager/PlaySceneDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Core/Const.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "store/KeyValueStore.h"

namespace {

std::string rateKey(int charaId) {
    return SaveStore::key("chara_skill_%d", charaId);
}

// The number right after the first occurrence of marker, or nullopt-like false.
bool numberAfter(const std::string& effect, const std::string& marker, float* out) {
    // In "red_attack_1.5" the marker "attack_" is found at 4 and is 7 characters long, so parsing
    // starts at 11 and gives 1.5.
    const size_t at = effect.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    const char* begin = effect.c_str() + at + marker.size();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number, and it also accepts "inf" and "nan",
    // which would spoil the combined rates. On failure out keeps the caller's value.
    if (end == begin || !std::isfinite(v)) {
        return false;
    }
    *out = static_cast<float>(v);
    return true;
}

bool startsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 tests only the start of the text.
    return s.rfind(prefix, 0) == 0;
}

int wholeSeconds(double s) {
    // Written as a negation so that NaN also gives 0. Fractions are dropped, 59.9 giving 59, and
    // the upper clamp avoids converting a double that does not fit an int.
    if (!(s > 0)) {
        return 0;
    }
    return s >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(s);
}

std::string fieldPath(bool create) {
    return SaveStore::filePath(PlaySceneDataFile::Dir, PlaySceneDataFile::Field, create);
}

}  // namespace

PlaySceneDataManager::PlaySceneDataManager() = default;
PlaySceneDataManager::~PlaySceneDataManager() = default;

// Leaves the save store alone, so boost, coins and flags survive. The all-self slot gets
// NULL_CHARA_ID, the one value that setSkillAllSelfCharaId takes as free.
void PlaySceneDataManager::setup() {
    _skillAttackRates.clear();
    _skillChargeRates.clear();
    _skillStopTimeCharaIds.clear();
    _skillAllSelfCharaId = Const::NULL_CHARA_ID;
}

// ---------------------------------------------------------------- skill effects

void PlaySceneDataManager::addSkillAttackRate(int charaId, const std::string& effect) {
    const std::string k = rateKey(charaId);
    if (_skillAttackRates.count(k)) {
        return;  // a life's first effect stays
    }
    float x = 1.f;
    if (!numberAfter(effect, "attack_", &x)) {
        pf::warn("skill_effect", "no attack rate in " + effect);
        return;
    }
    // The number has been read whatever the prefix; the prefix only chooses whom it applies to. An
    // effect with a number but none of these four prefixes adds nothing and logs nothing.
    if (startsWith(effect, "attack_")) {
        _skillAttackRates.emplace(k, SkillAttackRateData::createAll(x));
    } else if (startsWith(effect, "red_")) {
        _skillAttackRates.emplace(k, SkillAttackRateData::createRed(x));
    } else if (startsWith(effect, "blue_")) {
        _skillAttackRates.emplace(k, SkillAttackRateData::createBlue(x));
    } else if (startsWith(effect, "green_")) {
        _skillAttackRates.emplace(k, SkillAttackRateData::createGreen(x));
    }
}

void PlaySceneDataManager::removeSkillAttackRate(int charaId) {
    _skillAttackRates.erase(rateKey(charaId));
}

// Rates multiply across lives. With "attack_2" and "red_attack_1.5" running, red gets 2 * 1.5 = 3
// and blue gets 2. With no effect running the rate is 1.
float PlaySceneDataManager::getSkillAttackRate(ConstEnum::Attribute attribute) const {
    float rate = 1.0f;
    for (const auto& [k, r] : _skillAttackRates) {
        rate *= r.all;
        switch (attribute) {
            case ConstEnum::Attribute::Red:
                rate *= r.red;
                break;
            case ConstEnum::Attribute::Blue:
                rate *= r.blue;
                break;
            case ConstEnum::Attribute::Green:
                rate *= r.green;
                break;
            default:
                break;
        }
    }
    return rate;
}

// The slot has one holder at a time. False means it is taken, even when the holder is charaId
// itself, and the holder stays.
bool PlaySceneDataManager::setSkillAllSelfCharaId(int charaId) {
    if (_skillAllSelfCharaId != Const::NULL_CHARA_ID) {
        return false;
    }
    _skillAllSelfCharaId = charaId;
    return true;
}

void PlaySceneDataManager::resetSkillAllSelfCharaId() {
    _skillAllSelfCharaId = Const::NULL_CHARA_ID;
}
int PlaySceneDataManager::getSkillAllSelfCharaId() const {
    return _skillAllSelfCharaId;
}

// As with attack rates, a life's first effect stays until it is removed; a second add does not
// refresh or replace it.
void PlaySceneDataManager::addSkillChargeRate(int charaId, const std::string& effect) {
    const std::string k = rateKey(charaId);
    if (_skillChargeRates.count(k)) {
        return;
    }
    float x = 0.f;
    if (!numberAfter(effect, "charge_", &x)) {
        pf::warn("skill_effect", "no charge rate in " + effect);
        return;
    }
    _skillChargeRates.emplace(k, x);
}

void PlaySceneDataManager::removeSkillChargeRate(int charaId) {
    _skillChargeRates.erase(rateKey(charaId));
}

// Charge rates add up, unlike attack rates, so 0 means no effect: 0.5 and 0.25 give 0.75.
float PlaySceneDataManager::getSkillChargeRate() const {
    float sum = 0.f;
    for (const auto& [k, r] : _skillChargeRates) {
        sum += r;
    }
    return sum;
}

void PlaySceneDataManager::addSkillStopTime(int charaId) {
    // Each life is listed once, so a repeated add needs no matching number of removes. Time stays
    // stopped until the last listed life is removed.
    if (std::find(_skillStopTimeCharaIds.begin(), _skillStopTimeCharaIds.end(), charaId) ==
        _skillStopTimeCharaIds.end()) {
        _skillStopTimeCharaIds.push_back(charaId);
    }
}

void PlaySceneDataManager::removeSkillStopTime(int charaId) {
    _skillStopTimeCharaIds.erase(std::remove(_skillStopTimeCharaIds.begin(), _skillStopTimeCharaIds.end(), charaId),
                                 _skillStopTimeCharaIds.end());
}

bool PlaySceneDataManager::isSkillStopTime() const {
    return !_skillStopTimeCharaIds.empty();
}

// Ends the effects of one life; a life with none running is no problem.
void PlaySceneDataManager::resetSkillUsing(int charaId) {
    removeSkillAttackRate(charaId);
    // Released only by its holder; an unconditional reset would end another life's effect.
    if (_skillAllSelfCharaId == charaId) {
        resetSkillAllSelfCharaId();
    }
    removeSkillChargeRate(charaId);
    removeSkillStopTime(charaId);
}

// ---------------------------------------------------------------- boost

void PlaySceneDataManager::startBoost() {
    // The start time and the flag belong together: the flag alone answers usingBoost, and the time
    // alone feeds getRestBoostSecond.
    SaveStore::store().setDouble(PlaySceneDataKey::startTimeBoost, static_cast<double>(SaveStore::now()));
    SaveStore::store().setBool(PlaySceneDataKey::usingBoost, true);
    SaveStore::flush();
}

void PlaySceneDataManager::stopBoost() {
    SaveStore::store().setDouble(PlaySceneDataKey::startTimeBoost, 0.0);
    SaveStore::store().setBool(PlaySceneDataKey::usingBoost, false);
    SaveStore::flush();
}

// The flag does not expire with the boost time; it stays true, even across restarts, until
// stopBoost runs.
bool PlaySceneDataManager::usingBoost() const {
    return SaveStore::store().getBool(PlaySceneDataKey::usingBoost, false);
}

int64_t PlaySceneDataManager::getStartTimeBoost() const {
    return SaveStore::truncateTime(SaveStore::store().getDouble(PlaySceneDataKey::startTimeBoost, 0.0));
}

// A boost time of 60 with 45 seconds elapsed leaves 15; once the time has run out, wholeSeconds
// turns the negative rest into 0.
int PlaySceneDataManager::getRestBoostSecond() const {
    return wholeSeconds(static_cast<double>(PlayerTables::boostTime()) - SaveStore::elapsedSince(getStartTimeBoost()));
}

// ---------------------------------------------------------------- idle coins

void PlaySceneDataManager::saveLastPlayTime() {
    SaveStore::store().setDouble(PlaySceneDataKey::lastPlayTime, static_cast<double>(SaveStore::now()));
    SaveStore::flush();
}

// 0 means that no time is saved, either because none ever was or because resetLastPlayTime cleared
// it.
int64_t PlaySceneDataManager::getLastPlayTime() const {
    return SaveStore::truncateTime(SaveStore::store().getDouble(PlaySceneDataKey::lastPlayTime, 0.0));
}

void PlaySceneDataManager::resetLastPlayTime() {
    SaveStore::store().setDouble(PlaySceneDataKey::lastPlayTime, 0.0);
    SaveStore::flush();
}

int PlaySceneDataManager::getCoinFromLastPlayTime() const {
    return SaveStore::store().getInt(PlaySceneDataKey::coinFromLastPlayTime, 0);
}

void PlaySceneDataManager::addCoinFromLastPlayTime(int coins, int cap) {
    // The addition saturates before the cap is applied, so a huge gain cannot wrap. With 90 banked
    // and a cap of 100, adding 20 banks 100. Zero is applied last, so even a negative cap gives 0,
    // and a bank above a lowered cap shrinks to it.
    const int banked = std::max(std::min(SaveStore::saturatingAdd(getCoinFromLastPlayTime(), coins), cap), 0);
    SaveStore::store().setInt(PlaySceneDataKey::coinFromLastPlayTime, banked);
    SaveStore::flush();
}

void PlaySceneDataManager::resetCoinFromLastPlayTime() {
    SaveStore::store().setInt(PlaySceneDataKey::coinFromLastPlayTime, 0);
    SaveStore::flush();
}

// Estimates the seconds until the idle bank is full, assuming that it fills from empty to the coin
// cap in MAX_COIN_FROM_LAST_PLAY_HOUR hours.
int PlaySceneDataManager::getRestSecondCoinMaxFromLastPlayTime() const {
    const float cap = static_cast<float>(UserDataManager::getInstance()->getMaxCoin());
    const float banked = static_cast<float>(getCoinFromLastPlayTime());
    // A full bank needs no wait, and a cap of 0 with an empty bank leaves here before it could
    // become a zero divisor.
    if (cap - banked <= 0) {
        return 0;
    }
    const float rate = cap / static_cast<float>(Const::MAX_COIN_FROM_LAST_PLAY_HOUR * 3600);
    // If the constant were 10 hours, a cap of 3600 would fill at 0.1 coins a second. With 3000
    // banked, 600 / 0.1 gives 6000 and the answer is 6300; with 3590 banked, 100 seconds is under
    // 300 and the answer is 0.
    const double seconds = std::ceil((cap - banked) / rate);
    if (!(seconds >= 300)) {
        return 0;
    }
    return wholeSeconds(seconds + 300);
}

// ---------------------------------------------------------------- flags

bool PlaySceneDataManager::isLoseBoss() const {
    return SaveStore::store().getBool(PlaySceneDataKey::isLoseBoss, false);
}

void PlaySceneDataManager::setIsLoseBoss(bool lost) {
    SaveStore::store().setBool(PlaySceneDataKey::isLoseBoss, lost);
    SaveStore::flush();
}

// Not const, because the first query stores the current time as the start of the wait.
bool PlaySceneDataManager::canShowPresentBoxTime() {
    return SaveStore::elapsedSince(getLastShowPresentBoxTime()) >=
           static_cast<double>(PlayerTables::waitingPresentBoxTime());
}

void PlaySceneDataManager::saveLastShowPresentBoxTime() {
    SaveStore::store().setDouble(PlaySceneDataKey::lastShowPresentBoxTime, static_cast<double>(SaveStore::now()));
    SaveStore::flush();
}

int64_t PlaySceneDataManager::getLastShowPresentBoxTime() {
    // 0 stands for never stored. Later queries must return the stored time unchanged, or the wait
    // would start again on each call.
    const int64_t saved =
        SaveStore::truncateTime(SaveStore::store().getDouble(PlaySceneDataKey::lastShowPresentBoxTime, 0.0));
    if (saved != 0) {
        return saved;
    }
    // The first box comes one full wait after the first query.
    const int64_t now = SaveStore::now();
    SaveStore::store().setDouble(PlaySceneDataKey::lastShowPresentBoxTime, static_cast<double>(now));
    SaveStore::flush();
    return now;
}

bool PlaySceneDataManager::useSuicide() const {
    return SaveStore::store().getBool(PlaySceneDataKey::useSuicide, false);
}

void PlaySceneDataManager::setUseSuicide(bool on) {
    SaveStore::store().setBool(PlaySceneDataKey::useSuicide, on);
    SaveStore::flush();
}

// Returns the new state, so a caller can update its display without reading the store again.
bool PlaySceneDataManager::toggleUseSuicide() {
    const bool on = !useSuicide();
    setUseSuicide(on);
    return on;
}

bool PlaySceneDataManager::alreadyGetSubStageBonus(int stageId, int subStageId) const {
    // Each pair has its own flag: stage 1 with sub-stage 2 uses "get_sub_stage_bonus_1_2". Without
    // a stored flag the bonus counts as not yet taken.
    return SaveStore::store().getBool(SaveStore::key(PlaySceneDataKey::getSubStageBonus, stageId, subStageId), false);
}

void PlaySceneDataManager::setAlreadyGetSubStageBonus(int stageId, int subStageId) {
    SaveStore::store().setBool(SaveStore::key(PlaySceneDataKey::getSubStageBonus, stageId, subStageId), true);
    SaveStore::flush();
}

// ---------------------------------------------------------------- field

std::string PlaySceneDataManager::getFieldCharaIdKey(const Column& cell) {
    return SaveStore::key("%d-%d", cell.row, cell.line);
}

// Takes the complete layout: the dictionary is built from field alone, without merging in cells
// saved earlier.
void PlaySceneDataManager::setFieldCharaIds(const pf::ValueDict& field) {
    std::map<std::string, int> ids;
    for (const auto& [k, v] : field) {
        ids.emplace(k, v.toInt());
    }
    SaveStore::writeIntDict(fieldPath(true), ids);
}

// Reads the field file on each call. A cell without an entry gives NULL_CHARA_ID, which callers
// must check before using the id.
int PlaySceneDataManager::getFieldCharaId(const Column& cell) const {
    const auto ids = SaveStore::readIntDict(fieldPath(true));
    const auto it = ids.find(getFieldCharaIdKey(cell));
    return it == ids.end() ? Const::NULL_CHARA_ID : it->second;
}

std::string PlaySceneDataManager::getSaveDirPath(std::string dir, bool create) {
    return SaveStore::dirPath(dir, create);
}

std::string PlaySceneDataManager::getSaveFilePath(std::string dir, std::string file, bool create) {
    return SaveStore::filePath(dir, file, create);
}
