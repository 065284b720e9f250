/*
 * Fetches single rows from the master-table managers and copies the needed fields into plain
 * structs. Grades and types cross this border as ints and are cast to the enums here, so callers
 * need none of the managers' headers. The managers mark a missing row with a zero id or level, or
 * with isNull(), and each row lookup turns that into the "found" flag. The three configured
 * durations pass through one range check before they are handed out. Nothing is stored here, so
 * each call asks the manager again.
 */
#include "Manager/PlayerTables.h"

#include <cmath>

#include "Core/ConstEnum.h"
#include "Core/UtilString.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "SDK/GoogleAnalytics.h"
#include "base/Log.h"
#include "base/Trace.h"

namespace PlayerTables {
namespace {

// A downloaded time enters the timers' arithmetic: anything that is not a sane
// number of seconds falls back to the shipped default.
float checkedSeconds(float value, float fallback, const char* what) {
    // The limit is 315,360,000 seconds; 0 and the limit itself are accepted. NaN needs the
    // isfinite test, since it compares false with both bounds.
    constexpr float kTenYears = 10.f * 365.f * 24.f * 3600.f;
    if (!std::isfinite(value) || value < 0.f || value > kTenYears) {
        pf::warn("config_range", what);
        return fallback;
    }
    return value;
}

}  // namespace

CharaRow chara(int id) {
    const CharaTableData d = CharaTableDataManager::getInstance()->getData(id);
    CharaRow r;
    // The row returned here keeps its defaults, which include type 1 and attribute 1, so they do
    // not reveal a missing life; only "found" does.
    if (d.id == 0) {
        return r;
    }
    r.found = true;
    r.grade = static_cast<int>(d.grade);
    r.type = static_cast<int>(d.type);
    r.skillId = d.skillType;
    r.attribute = static_cast<int>(d.attribute);
    r.attack = d.attack;
    return r;
}

std::vector<int> charaIdsFromGrade(int grade) {
    std::vector<int> out;
    // The manager answers with a list of generic values; they are unpacked to ints in the same
    // order.
    for (const auto& v :
         CharaTableDataManager::getInstance()->getCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade))) {
        out.push_back(v.toInt());
    }
    return out;
}

LifeLevelRow lifeLevel(int level) {
    const CharaLevelData d = CharaLevelDataManager::getInstance()->getData(level);
    LifeLevelRow r;
    // The other fields are copied even when the level is missing, so "found" has to be checked
    // before they are used.
    r.found = d.level != 0;
    r.weight = d.weight;
    r.skillLevel = d.skillLevel;
    r.requireLevelupTime = d.requireLevelupTime;
    return r;
}

// Has no "found" flag: a weight of 0 may be a missing row as well as a real zero.
double attackWeight(int attackLevel, int type, int grade) {
    const AttackLevelData d =
        AttackLevelDataManager::getInstance()->getData(attackLevel, static_cast<ConstEnum::CharaGrade>(grade));
    return d.getWeight(static_cast<ConstEnum::CharaType>(type));
}

SkillRow skill(int skillId) {
    const SkillTableData d = SkillTableDataManager::getInstance()->getData(skillId);
    SkillRow r;
    r.found = d.id != 0;
    r.levelupTarget = d.levelupTarget;
    r.charge = d.charge;
    // The whole list is copied; SkillRow::value() counts levels from 1, so value(1) reads
    // values[0] and a level past the end gives 0.
    r.values = d.values;
    return r;
}

namespace {
// Shared by both god level lookups, so that they agree on what counts as a missing row.
GodLevelRow fromGod(const GodLevelData& d) {
    GodLevelRow r;
    r.found = !d.isNull();
    r.level = d.level;
    r.maxCoin = d.maxCoin;
    return r;
}
}  // namespace

GodLevelRow godLevel(int level) {
    return fromGod(GodLevelDataManager::getInstance()->getData(level));
}

// Picks the row by the total of life level-ups instead of by level; the level reached is in the
// row's "level".
GodLevelRow godLevelFromTotal(int total) {
    return fromGod(GodLevelDataManager::getInstance()->getDataFromTotalCharaLevelUp(total));
}

// "storage" stays 0 here, as it belongs to the storehouse.
FacilityRow farm(int level) {
    const FarmLevelData d = FarmLevelDataManager::getInstance()->getData(level);
    FacilityRow r;
    r.found = d.level != 0;
    r.maxValue = d.maxValue;
    r.perMinValue = d.perMinValue;
    r.requireLevelupTime = d.requireLevelupTime;
    return r;
}

// Fills the capacity and the level-up time; the two apple production fields stay 0.
FacilityRow fridge(int level) {
    const FridgeLevelData d = FridgeLevelDataManager::getInstance()->getData(level);
    FacilityRow r;
    r.found = d.level != 0;
    r.storage = d.storage;
    r.requireLevelupTime = d.requireLevelupTime;
    return r;
}

// A trainer row carries nothing but its level-up time.
FacilityRow trainer(int level) {
    const TrainerLevelData d = TrainerLevelDataManager::getInstance()->getData(level);
    FacilityRow r;
    r.found = d.level != 0;
    r.requireLevelupTime = d.requireLevelupTime;
    return r;
}

// Falls back to 300 seconds, or 5 minutes: a configured -1 gives a warning and 300, while 0 is
// passed on as 0.
float rouletteTime() {
    return checkedSeconds(ConfigDataManager::getInstance()->getRouletteTime(), 300.f, "roulette_time");
}

float boostTime() {
    // The fallback is 30 minutes.
    return checkedSeconds(ConfigDataManager::getInstance()->getBoostTime(), 1800.f, "boost_time");
}

float waitingPresentBoxTime() {
    // The fallback is 7 minutes.
    return checkedSeconds(ConfigDataManager::getInstance()->getWaitingPresentBoxTime(), 420.f,
                          "waiting_present_box_time");
}

void trackFirstInstall() {
    GoogleAnalytics::trackEvent(GAEventCategory::FirstInstall, GAEventAction::None, GAEventLabel::None, 0);
}

std::string randomDigits(int n) {
    return UtilString::getRandomString(n);
}

}  // namespace PlayerTables
