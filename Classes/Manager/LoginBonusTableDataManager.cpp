/*
 * Decides whether today's login bonus is due, picks its calendar row and records the claim. Three
 * store entries carry the state: the time of the last claim, a flag for each claimed local date,
 * and the last claimed calendar day. The due check reads the first two, the next day is derived
 * from the third, and recording a claim writes all of them. claimDueBonus runs the whole sequence
 * and has to pick the row before the claim is recorded.
 */
#include "Manager/LoginBonusTableDataManager.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include "Core/UtilDate.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"
#include "store/KeyValueStore.h"
#include "time/Calendar.h"
#include "time/Clock.h"

namespace {

constexpr const char* kServerFile = "login_bonus_table_data.json";
constexpr const char* kCacheName = "dtbl";

// By std::tm's convention years count from 1900 and months from 0, so March goes in as 2. Saved
// flags are found again only while these raw parts keep their form.
std::string claimKey(int64_t t) {
    const std::tm tm = pf::Calendar::localTime(t);
    return SaveStore::key(UserDataKey::LoginBonusClaimed, tm.tm_year, tm.tm_mon, tm.tm_mday);
}

}  // namespace

LoginBonusTableDataManager::LoginBonusTableDataManager()
    : MasterTable(kServerFile, kCacheName, TableSource::Downloaded) {}

const JsonSchema& LoginBonusTableDataManager::rowSchema() {
    static const JsonSchema schema = {
        {"day", JsonSchema::Kind::Int},
        {"icon", JsonSchema::Kind::Int},
        {"item_id", JsonSchema::Kind::Int},
        {"value", JsonSchema::Kind::Int},
    };
    return schema;
}

// A row without an item_id gets item type 1. A row whose day is 0 converts to a record that counts
// as null.
LoginBonusTableData LoginBonusTableDataManager::convert(const JsonRow& row) const {
    return LoginBonusTableData(row.getInt("day"), row.getInt("icon"),
                               static_cast<ConstEnum::BounusItemType>(row.getInt("item_id", 1)), row.getInt("value"));
}

std::vector<LoginBonusTableData> LoginBonusTableDataManager::getDatas() const {
    std::vector<LoginBonusTableData> out;
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        out.push_back(convert(row));
    }
    return out;
}

// With duplicate days the first row in the table wins.
LoginBonusTableData LoginBonusTableDataManager::getData(int day) const {
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        if (row.getInt("day") == day) {
            return convert(row);
        }
    }
    return LoginBonusTableData();
}

// Counts rows and does not look at their days: a table with days 1, 2 and 5 gives 3.
int LoginBonusTableDataManager::getMaxLoginBonusDay() const {
    return static_cast<int>(readTable(kCacheName, rowSchema()).size());
}

bool LoginBonusTableDataManager::isLoginBonus() const {
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    const auto last = static_cast<int64_t>(store.getDouble(UserDataKey::LastLoginDate, 0.0));
    // A saved time of 0 means no claim yet, so there is no date to compare.
    if (last != 0 && !UtilDate::isChangeDate(last)) {
        return false;
    }
    // The flag still refuses a date already claimed when the last claim carries another date, as
    // after the clock was moved forward and then back.
    if (store.getBool(claimKey(pf::Clock::instance().wallSeconds()), false)) {
        return false;
    }
    // An empty calendar has nothing to give. A day due without a row is still
    // due: it is claimed with nothing granted, so the calendar moves on.
    return getMaxLoginBonusDay() > 0;
}

int LoginBonusTableDataManager::getCurrentLoginBonusDay() const {
    return pf::KeyValueStore::instance().getInt(UserDataKey::LoginBonusDay, 0);
}

int LoginBonusTableDataManager::getNextLoginBonusDay() const {
    const int saved = getCurrentLoginBonusDay();
    // The calendar runs to its last day: the row count, or a higher "day" when
    // the table skips days (a skipped day is claimed with nothing granted).
    int last = 0;
    // With days 1, 2 and 5 the last day is 5: a saved 2 leads to 3, which has no row, and a saved
    // 5 leads back to 1.
    for (const LoginBonusTableData& row : getDatas()) {
        last = std::max({last, row.day, 0});
    }
    // The row count wins when days repeat: days 1, 1 and 2 make the last day 3.
    last = std::max(last, getMaxLoginBonusDay());
    // saved + 1 past the last day starts the calendar again (written so as not to overflow).
    if (saved < 0 || saved >= last) {
        return 1;
    }
    return saved + 1;
}

// Only an empty calendar stops the claim from being recorded; a missing row for the day is just
// logged.
void LoginBonusTableDataManager::onGetLoginBonus() const {
    if (getMaxLoginBonusDay() == 0) {
        pf::log(pf::LogLevel::Warn, "login_bonus", "empty calendar; no claim recorded");
        return;
    }
    // Derived from the saved day, so it must be read before that day is overwritten below.
    const int next = getNextLoginBonusDay();
    if (getData(next).isNull()) {
        pf::log(pf::LogLevel::Warn, "login_bonus",
                "no calendar row for day " + std::to_string(next) + "; claimed with nothing granted");
    }
    const int64_t now = pf::Clock::instance().wallSeconds();
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    // The time is kept as a double, which holds whole seconds exactly far beyond any real clock
    // value.
    store.setDouble(UserDataKey::LastLoginDate, static_cast<double>(now));
    store.setBool(claimKey(now), true);
    store.setInt(UserDataKey::LoginBonusDay, next);
    SaveStore::flush();
}

std::optional<LoginBonusTableData> LoginBonusTableDataManager::claimDueBonus() const {
    // The route is tested first, so during the tutorial the claim state is not even read.
    if (TutorialManager::getInstance()->currentRoute() < TutorialManager::RouteEnd || !isLoginBonus()) {
        return std::nullopt;
    }
    MissionTableDataManager::getInstance()->refresh();
    // Has to precede onGetLoginBonus, which moves the saved day on; read afterwards, this would be
    // the following day's row.
    const LoginBonusTableData row = getData(getNextLoginBonusDay());
    if (!row.isNull()) {
        UserDataManager::getInstance()->addBonus(row.item, row.value);
    }
    onGetLoginBonus();
    // An empty result here still follows a recorded claim, so callers cannot take it to mean that
    // nothing was saved.
    if (row.isNull()) {
        return std::nullopt;
    }
    return row;
}
