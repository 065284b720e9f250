/*
 * Keeps the owned lives, their levels, timers and skill charges, and the deck. Owned ids sit in
 * one file per grade from 1 to 7, the deck in a file of its own, and the numbers of each life in
 * the key-value store under keys that carry its id. load joins these with the table rows into one
 * record per owned life; later setters save first and then patch the record, if there is one. A
 * change of a life's level also recomputes its attack and skill values and then the god level,
 * which depends on the levels of all owned lives. The deck is read from its file each time and
 * checked against the owned lives.
 */
#include "Manager/PlayerLives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_set>

#include "Core/Const.h"
#include "Core/ConstEffect.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/PlayerSave.h"
#include "Manager/PlayerTables.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataNotification.h"
#include "base/Log.h"
#include "base/Trace.h"

using PlayerSave::kv;
using PlayerSave::readTime;
using PlayerSave::saveInt;
using PlayerSave::toValues;
using SaveStore::key;

namespace {

void dispatch(const std::string& name) {
    PlayerSave::announce(name);
}

std::vector<int> toInts(const pf::ValueList& values) {
    std::vector<int> out;
    out.reserve(values.size());
    for (const auto& v : values) {
        out.push_back(v.toInt());
    }
    return out;
}

// create is handed on to SaveStore::filePath; plain reads pass false, and writes that may be the
// first for their file pass true.
std::string deckPath(bool create) {
    return SaveStore::filePath(UserDataFile::Dir, UserDataFile::Deck, create);
}

std::string charaIdsPath(int grade, bool create) {
    return SaveStore::filePath(UserDataFile::Dir, key(UserDataFile::HasCharaIds, grade), create);
}

}  // namespace

// Table rows shared by many lives (life level, skill, attack level), looked up once
// per reload instead of once per life; a reload builds one record per owned life.
struct PlayerLives::RowMemo {
    std::map<int, PlayerTables::LifeLevelRow> lifeLevels;
    std::map<int, PlayerTables::SkillRow> skills;
    // The key is attack level, type and grade, in the argument order of
    // PlayerTables::attackWeight.
    std::map<std::tuple<int, int, int>, double> attackWeights;
    int missingRows = 0;  // owned lives without a character row, told once per reload
};

void PlayerLives::load() {
    data_.godLevel = kv().getInt(UserDataKey::GodLevel, 1);
    // Must come before the owned lists are read below, or records would be built for the ids it is
    // about to remove.
    dropUnknownLives();
    records_.clear();
    // The memo lives for this one call, so no table row is carried over into the next reload.
    RowMemo memo;
    const pf::ValueList owned = getHasCharaIds();
    records_.reserve(owned.size());
    for (const auto& id : owned) {
        records_.push_back(buildRecord(id.toInt(), &memo));
    }
    if (memo.missingRows > 0) {
        pf::warn("chara_row", "no character row for " + std::to_string(memo.missingRows) + " owned lives");
    }
}

void PlayerLives::clearRecords() {
    // Only memory is emptied; the files and the key-value store stay as they are, and load can
    // rebuild the records from them.
    records_.clear();
}

// An owned-lives list naming lives the character table does not know (a damaged or altered
// file) loses them here, once: every later read would otherwise meet them again. Judged by
// the table's list of ids; without one nothing can be judged and nothing is dropped.
void PlayerLives::dropUnknownLives() {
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
        // The path asked for without create is enough here: a list that lost ids was not empty, so
        // its file exists.
        if (SaveStore::writeIntList(path, ids)) {
            // Counted only after a successful write. If the write fails, the unknown ids stay in
            // the file and the next load meets them again.
            dropped += before - ids.size();
        }
    }
    if (dropped > 0) {
        pf::warn("save_damaged", std::to_string(dropped) + " owned lives unknown to the character table dropped");
    }
}

// ---------------------------------------------------------------- god level

bool PlayerLives::calcGodLevel() {
    // Without a matching row the god level stays as it is. The comparison is for any difference,
    // so a lowered life level can also lower the god level, and with it the coin cap.
    const auto row = PlayerTables::godLevelFromTotal(getTotalCharaLevelUp());
    bool changed = false;
    if (row.found && row.level != data_.godLevel) {
        data_.godLevel = row.level;
        saveInt(UserDataKey::GodLevel, row.level);
        changed = true;
    }
    // Sent on every call, even when the level stayed the same; the return value tells whether it
    // moved.
    dispatch(UserDataNotification::DidChangeGodLevel);
    return changed;
}

// ---------------------------------------------------------------- owned lives and deck

pf::ValueList PlayerLives::getHasCharaIdsFromGrade(ConstEnum::CharaGrade grade) const {
    return toValues(SaveStore::readIntList(charaIdsPath(static_cast<int>(grade), false)));
}

pf::ValueList PlayerLives::getHasCharaIds() const {
    pf::ValueList all;
    // Walks from the highest grade down, which is the order in which load builds the records.
    for (int grade = 7; grade >= 1; --grade) {
        for (auto& v : getHasCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade))) {
            all.push_back(std::move(v));
        }
    }
    return all;
}

PlayerLives::AddCharaResult PlayerLives::addHasCharaId(int id, ConstEnum::CharaGrade grade) {
    const int g = static_cast<int>(grade);
    std::vector<int> ids = SaveStore::readIntList(charaIdsPath(g, false));
    // Only the list of the given grade is searched, so the caller must pass the life's own grade;
    // under another one the same id would be stored twice.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        return AddCharaResult::AlreadyOwned;
    }
    ids.push_back(id);
    // The file is written before the record is added, so a failed save leaves no life in memory
    // that would be gone after the next load.
    if (!SaveStore::writeIntList(charaIdsPath(g, true), ids)) {
        pf::log(pf::LogLevel::Error, "save", "owned lives of grade " + std::to_string(g) + " not saved");
        return AddCharaResult::SaveFailed;
    }
    // The record takes up whatever is already saved under this id. With nothing saved the level is
    // 1, which adds 1 - 1 = 0 to the level-up total, so the god level needs no new calculation.
    records_.push_back(createCharaData(id));
    return AddCharaResult::Added;
}

// Owned: the life has a record (the records follow the owned lists from the set-up on);
// before the set-up the lists themselves are asked.
bool PlayerLives::ownsLife(int id) const {
    if (setUp_) {
        // With setUp_ true, empty records mean that nothing is owned, and getDeck would then clear
        // the slots and save that. The records must therefore be loaded whenever the deck is used
        // in this state.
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
std::vector<int> PlayerLives::readDeckFile(bool* repaired) const {
    SaveStore::FileState state = SaveStore::FileState::Ok;
    const std::string path = deckPath(false);
    std::vector<int> raw = SaveStore::readIntList(path, &state);
    std::vector<int> deck(raw);
    // Pads a short list and cuts a long one. With lives 12 and 7 owned, a file holding 12, 7, 12
    // becomes 12, 7 and three empty slots: two from the padding and one because the second 12 is a
    // duplicate. The changed length alone already makes the deck differ from raw.
    deck.resize(Const::MAX_DECK_SIZE, Const::NULL_CHARA_ID);
    for (size_t i = 0; i < deck.size(); ++i) {
        if (deck[i] == Const::NULL_CHARA_ID) {
            continue;
        }
        bool keep = ownsLife(deck[i]);
        // Only earlier slots are compared, so the first place of a life is kept and later ones are
        // cleared. Slots already cleared cannot match, since the id tested here is not the null
        // id.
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

pf::ValueList PlayerLives::getDeck() {
    bool repaired = false;
    std::vector<int> deck = readDeckFile(&repaired);
    // Reading writes the file only after a repair, so the next read finds a valid deck and does
    // not report it again.
    if (repaired) {
        SaveStore::writeIntList(deckPath(true), deck);
    }
    return toValues(deck);
}

void PlayerLives::setDeck(int slot, int id) {
    if (slot < 0 || slot >= Const::MAX_DECK_SIZE) {
        pf::warn("deck_slot", std::to_string(slot));
        return;
    }
    if (id != Const::NULL_CHARA_ID && !ownsLife(id)) {
        pf::warn("deck_slot", "life " + std::to_string(id) + " is not owned");
        return;
    }
    bool repaired = false;
    // The repaired flag is not needed here, because the deck is written below in any case.
    std::vector<int> deck = readDeckFile(&repaired);
    // A life already in the deck changes places with the one in the target slot, so it never
    // stands in two. With 4, 9, 2 in the first slots, putting 2 into slot 0 moves 4 to slot 2 and
    // gives 2, 9, 4.
    const auto it = std::find(deck.begin(), deck.end(), id);
    if (it != deck.end()) {
        *it = deck[static_cast<size_t>(slot)];
    }
    deck[static_cast<size_t>(slot)] = id;
    SaveStore::writeIntList(deckPath(true), deck);
}

void PlayerLives::setDeck(const pf::ValueList& ids) {
    // The list is stored as it comes, without a check of length, ownership or duplicates;
    // readDeckFile applies those rules at the next read.
    SaveStore::writeIntList(deckPath(true), toInts(ids));
}

// Null when the life has no record. The setters then change only the store, and buildRecord picks
// the values up when a record is made.
CharaData* PlayerLives::findRecord(int id) {
    return records_.find(id);
}

const CharaData* PlayerLives::findRecordConst(int id) const {
    return records_.find(id);
}

// Returns a copy, so changing it affects neither the record nor the store. An id without a record
// gives the null life.
CharaData PlayerLives::getCharaData(int id) const {
    const CharaData* r = findRecordConst(id);
    return r ? *r : CharaData::getNull();
}

namespace {

// The charge a skill needs at a skill level: its level value for a "charge" skill,
// else its fixed charge.
int needChargeOf(const PlayerTables::SkillRow& row, int skillLevel) {
    if (row.levelupTarget == ConstEffect::TARGET_CHARGE) {
        // Converting a float outside the int range is undefined, so a value that is not finite or
        // reaches 2.0e9 in size counts as 0.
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

CharaData PlayerLives::createCharaData(int id) const {
    // Without a memo each row is looked up directly, and a missing character row is reported at
    // once instead of being counted.
    return buildRecord(id, nullptr);
}

CharaData PlayerLives::buildRecord(int id, RowMemo* memo) const {
    // The three lookups below work alike: without a memo they ask the table, with one they ask it
    // once per key. A row that was not found is remembered too, so it is not searched for again in
    // the same reload.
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
    // The skill level is not saved anywhere here; it follows from the life level, so it has to be
    // set again whenever that level changes.
    r.skillLevel = life.skillLevel;
    r.doingLevelUp = s.getBool(key(UserDataKey::DoingLevelUp, id), false);
    r.startTimeLevelUp = readTime(key(UserDataKey::StartTimeLevelUp, id));
    r.currentSkillCharge = s.getInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    r.useSkill = s.getBool(key(UserDataKey::CharaUseSkill, id), false);
    r.startTimeUseSkill = readTime(key(UserDataKey::StartTimeCharaUseSkill, id));
    const auto row = PlayerTables::chara(id);
    // The null id is expected to have no row, so it is neither counted nor reported.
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
    // Uses the same attackOf and the same weights as calcCharaAttack, so a record has the same
    // attack after a reload as after a level change. A change to the formula belongs in attackOf,
    // where both get it.
    r.attack = attackOf(r.baseAttack, attackWeight(r.attackLevel, r.charaType, r.grade), life.weight);
    return r;
}

void PlayerLives::refreshDerived(CharaData& r) const {
    // Recomputes the attack only, from the levels in the record, so the caller must store the new
    // level there first.
    r.attack = calcCharaAttack(static_cast<ConstEnum::CharaType>(r.charaType), r.baseAttack, r.charaLevel,
                               r.attackLevel, static_cast<ConstEnum::CharaGrade>(r.grade));
}

// ---------------------------------------------------------------- levels and timers

bool PlayerLives::setCharaLevel(int id, int level) {
    saveInt(key(UserDataKey::CharaLevel, id), level);
    if (CharaData* r = findRecord(id)) {
        r->charaLevel = level;
        refreshDerived(*r);
        r->skillLevel = getCharaSkillLevelFromCharaLevel(id, level);
        // Needs the skill level set on the line before, because a "charge" skill needs a different
        // charge at each skill level.
        r->needSkillCharge = getNeedSkillCharge(id, r->skillLevel);
    }
    // Must come after the record is updated: the total behind the god level takes its levels from
    // the records, not from the store.
    return calcGodLevel();
}

bool PlayerLives::incrementCharaLevel(int id) {
    // Counts from the saved level and not from the record, so it also works for a life without
    // one.
    return setCharaLevel(id, SaveStore::saturatingAdd(kv().getInt(key(UserDataKey::CharaLevel, id), 1), 1));
}

bool PlayerLives::decrementCharaLevel(int id) {
    // The outer max keeps the level from falling below 1.
    return setCharaLevel(id,
                         std::max(SaveStore::saturatingSub(kv().getInt(key(UserDataKey::CharaLevel, id), 1), 1), 1));
}

// Leaves the god level alone, since the total behind it counts life levels and not attack levels.
void PlayerLives::setCharaAttackLevel(int id, int level) {
    saveInt(key(UserDataKey::AttackLevel, id), level);
    if (CharaData* r = findRecord(id)) {
        r->attackLevel = level;
        refreshDerived(*r);
    }
}

void PlayerLives::incrementCharaAttackLevel(int id) {
    setCharaAttackLevel(id, SaveStore::saturatingAdd(kv().getInt(key(UserDataKey::AttackLevel, id), 1), 1));
}

void PlayerLives::decrementCharaAttackLevel(int id) {
    setCharaAttackLevel(id,
                        std::max(SaveStore::saturatingSub(kv().getInt(key(UserDataKey::AttackLevel, id), 1), 1), 1));
}

void PlayerLives::startCharaLevelUp(int id) {
    const int64_t now = SaveStore::now();
    // Start time and flag are both set before the one flush, and the record gets the same now, so
    // memory and store agree on the start.
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), static_cast<double>(now));
    kv().setBool(key(UserDataKey::DoingLevelUp, id), true);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = now;
        r->doingLevelUp = true;
    }
}

void PlayerLives::complateCharaLevelUp(int id) {
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), 0.0);
    kv().setBool(key(UserDataKey::DoingLevelUp, id), false);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = 0;
        r->doingLevelUp = false;
    }
}

// Moves only the start time, and an earlier start means more time has passed. The flag is not set
// here, so this is meant for a level-up already begun by startCharaLevelUp.
void PlayerLives::shorteningCharaLevel(int id, int64_t startTime) {
    kv().setDouble(key(UserDataKey::StartTimeLevelUp, id), static_cast<double>(startTime));
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->startTimeLevelUp = startTime;
    }
}

int PlayerLives::getTotalCharaLevelUp() const {
    // Every level change asks for the total, so the owned lists are walked as plain numbers.
    const int nullLevel = CharaData::getNull().charaLevel;
    // Each life counts its level less 1, so levels 1, 5 and 10 give 0 + 4 + 9 = 13. The sum runs
    // in 64 bits so that it cannot wrap before it is clamped to int.
    int64_t total = 0;
    for (int grade = 7; grade >= 1; --grade) {
        for (int id : SaveStore::readIntList(charaIdsPath(grade, false))) {
            const CharaData* r = findRecordConst(id);
            // An owned life without a record counts with the level of the null life.
            total += static_cast<int64_t>(r != nullptr ? r->charaLevel : nullLevel) - 1;
        }
    }
    return static_cast<int>(
        std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int PlayerLives::getCharaSkillLevelFromCharaLevel(int /*id*/, int level) const {
    // The id is ignored because all lives share one table of life levels.
    return PlayerTables::lifeLevel(level).skillLevel;
}

int PlayerLives::getNeedSkillCharge(int id, int skillLevel) const {
    return needChargeOf(PlayerTables::skill(PlayerTables::chara(id).skillId), skillLevel);
}

int PlayerLives::calcCharaAttack(ConstEnum::CharaType type, int baseAttack, int charaLevel, int attackLevel,
                                 ConstEnum::CharaGrade grade) const {
    return attackOf(baseAttack,
                    PlayerTables::attackWeight(attackLevel, static_cast<int>(type), static_cast<int>(grade)),
                    PlayerTables::lifeLevel(charaLevel).weight);
}

// ---------------------------------------------------------------- skills

void PlayerLives::setCharaSkillCharge(int id, int charge) {
    // Only the floor at 0 is kept here; the upper limit belongs to addCharaSkillCharge, so a
    // direct caller can save more than the skill needs.
    const int v = std::max(charge, 0);
    saveInt(key(UserDataKey::CurrentSkillCharge, id), v);
    if (CharaData* r = findRecord(id)) {
        r->currentSkillCharge = v;
    }
    dispatch(UserDataNotification::DidChangeSkillChargeAll);
    dispatch(key(UserDataNotification::DidChangeSkillChargeChara, id));
}

void PlayerLives::addCharaSkillCharge(int id, int n) {
    const CharaData r = getCharaData(id);
    // Stops at the charge the skill needs: 8 held with 10 needed and 5 added gives min(13, 10) =
    // 10.
    setCharaSkillCharge(id, std::min(SaveStore::saturatingAdd(r.currentSkillCharge, n), r.needSkillCharge));
}

void PlayerLives::useCharaSkill(int id) {
    const int64_t now = SaveStore::now();
    kv().setDouble(key(UserDataKey::StartTimeCharaUseSkill, id), static_cast<double>(now));
    kv().setBool(key(UserDataKey::CharaUseSkill, id), true);
    // The charge is spent here directly and not through setCharaSkillCharge, so no charge event is
    // sent on this path.
    kv().setInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->useSkill = true;
        r->startTimeUseSkill = now;
        r->currentSkillCharge = 0;
    }
}

void PlayerLives::stopCharaSkill(int id) {
    kv().setBool(key(UserDataKey::CharaUseSkill, id), false);
    kv().setDouble(key(UserDataKey::StartTimeCharaUseSkill, id), 0.0);
    // The charge is cleared again here, so whatever was gathered while the skill ran is dropped.
    kv().setInt(key(UserDataKey::CurrentSkillCharge, id), 0);
    SaveStore::flush();
    if (CharaData* r = findRecord(id)) {
        r->useSkill = false;
        r->startTimeUseSkill = 0;
        r->currentSkillCharge = 0;
    }
    // The events follow the store and the record, so a listener already finds the skill stopped
    // and the charge at 0.
    dispatch(UserDataNotification::DidChangeSkillChargeAll);
    dispatch(key(UserDataNotification::DidChangeSkillChargeChara, id));
    dispatch(key(UserDataNotification::DidSetUnuseSkillChara, id));
}

// ---------------------------------------------------------------- sort orders

// A saved kind outside 1-5 (a damaged or foreign store) reads as the first kind, so the list
// and its sort button never see a kind they cannot name.
ConstEnum::Sort PlayerLives::getSortType() const {
    const int saved = kv().getInt(UserDataKey::CharaSort, 1);
    return static_cast<ConstEnum::Sort>(saved < 1 || saved > 5 ? 1 : saved);
}

ConstEnum::Sort PlayerLives::nextSortType() {
    int next = SaveStore::saturatingAdd(static_cast<int>(getSortType()), 1);
    // After the last kind the order starts over: 5 becomes 6, which is out of range, and so 1.
    if (next < 1 || next > 5) {
        next = 1;
    }
    saveInt(UserDataKey::CharaSort, next);
    return static_cast<ConstEnum::Sort>(next);
}

pf::ValueList PlayerLives::getCharaIds(ConstEnum::Sort sort) {
    using S = ConstEnum::Sort;
    // Sorts a copy, so the records keep their own order. The sorts are stable, so lives that
    // compare equal stay in the order in which records_ lists them.
    std::vector<CharaData> records = records_.all();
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
            std::stable_sort(records.begin(), records.end(),
                             [](const CharaData& a, const CharaData& b) { return a.grade > b.grade; });
            return ids(records);
        case S::CharaLevel:
            std::stable_sort(records.begin(), records.end(),
                             [](const CharaData& a, const CharaData& b) { return a.charaLevel > b.charaLevel; });
            return ids(records);
        case S::Attack:
            std::stable_sort(records.begin(), records.end(),
                             [](const CharaData& a, const CharaData& b) { return a.attack > b.attack; });
            return ids(records);
        case S::Attribute: {
            // Red, blue, green; a life of any other attribute follows, so none drops out of the list.
            auto rank = [](int attribute) { return attribute >= 1 && attribute <= 3 ? attribute : 4; };
            std::stable_sort(records.begin(), records.end(), [&](const CharaData& a, const CharaData& b) {
                return rank(a.attribute) < rank(b.attribute);
            });
            return ids(records);
        }
        default:
            // Any other sort gives the deck instead of all lives: five entries, with the null id
            // for empty slots. As it goes through getDeck, it can also repair and save the deck
            // file.
            return getDeck();
    }
}
