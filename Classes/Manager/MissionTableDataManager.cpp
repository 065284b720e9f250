/*
 * Issues the daily missions, counts progress on them and removes them one by one. The plist file
 * is the only copy of the list: each operation reads it through getDatas, and those that change it
 * write it back whole through writeList. refresh joins the missions worth keeping with fresh ones
 * from getNewDatas, while the increment methods all end in addCurrentCount. Progress and removal
 * also dispatch DidChangeComplate, but refresh does not, so its callers must reread the list
 * themselves.
 */
#include "Manager/MissionTableDataManager.h"

#include <cstdint>
#include <cstdlib>

#include "Core/UtilDate.h"
#include "Core/UtilString.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "SDK/NativeLauncher.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace MissionNotification {
const std::string DidChangeComplate = "did_change_mission_complate";
}

namespace {

constexpr const char* kServerFile = "mission_table_data.json";
constexpr const char* kCacheName = "dtm";

// One flag per calendar day. The date goes in as std::tm counts it: 3 March 2024 passes 124, 2 and
// 3.
std::string issueKey(const std::tm& tm) {
    return SaveStore::key(UserDataKey::MissionIssued, tm.tm_year, tm.tm_mon, tm.tm_mday);
}

std::tm localNow() {
    return pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
}

// The sum is taken in 64 bits, where two ints cannot overflow, and then clamped: INT32_MAX plus 1
// stays INT32_MAX instead of wrapping to a negative count.
int saturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A mission identity is never empty: the device bridge answers "" where it has no
// implementation, and then the native version-4 UUID is used.
std::string newUuid() {
    std::string uuid = NativeLauncher::createUUID();
    if (uuid.empty()) {
        uuid = pf::Random::uuid4();
    }
    return uuid;
}

}  // namespace

MissionTableDataManager::MissionTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Downloaded) {}

// The column names must match those that convert and getNewDatas read. The schema is built on the
// first call and shared afterwards.
const JsonSchema& MissionTableDataManager::rowSchema() {
    static const JsonSchema schema = {
        {"key", JsonSchema::Kind::String},         {"icon_id", JsonSchema::Kind::Int},
        {"title", JsonSchema::Kind::String},       {"value", JsonSchema::Kind::Int},
        {"god_level_from", JsonSchema::Kind::Int}, {"god_level_to", JsonSchema::Kind::Int},
    };
    return schema;
}

std::string MissionTableDataManager::listPath() const {
    return getFileFullPath(UserDataFile::MissionList);
}

// The goal is the last part of a two- or three-part key; the middle part of a three-part key is
// the minimum that addCurrentCount checks. atoi gives 0 for a part that does not begin with a
// number, and a goal of 0 counts as complete at once.
int MissionTableDataManager::needCountFromKey(const std::string& key) {
    const std::vector<std::string> parts = UtilString::split(key, "_");
    if (parts.size() == 2) {
        return std::atoi(parts[1].c_str());
    }
    if (parts.size() == 3) {
        return std::atoi(parts[2].c_str());
    }
    return 1;
}

MissionTableData MissionTableDataManager::convert(const JsonRow& row) const {
    const std::string key = row.getString("key");
    // The uuid is new on each call, so the same template issued on two days gives two missions
    // that can be removed separately.
    MissionTableData data(static_cast<ConstEnum::BounusItemType>(row.getInt("icon_id")), newUuid(),
                          row.getString("title"), key, row.getInt("value"), needCountFromKey(key));
    const std::tm now = localNow();
    // Stored without adding 1900 or 1, since isToday compares these fields directly with std::tm.
    data.year = now.tm_year;
    data.month = now.tm_mon;
    data.day = now.tm_mday;
    return data;
}

std::vector<MissionTableData> MissionTableDataManager::getNewDatas() const {
    std::vector<MissionTableData> out;
    const int level = UserDataManager::getInstance()->getGodLevel();
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        // Both ends are inclusive: a row from 3 to 5 serves levels 3, 4 and 5.
        if (row.getInt("god_level_from") <= level && level <= row.getInt("god_level_to")) {
            out.push_back(convert(row));
        }
    }
    return out;
}

// Reads the file on each call, so the result is a snapshot: changing it has no effect until it
// goes through writeList. A list that cannot be read comes back empty, and a corrupt one is also
// logged.
std::vector<MissionTableData> MissionTableDataManager::getDatas() const {
    std::vector<MissionTableData> out;
    pf::Value root;
    const pf::PlistStatus status = pf::Files::instance().readPlist(listPath(), root);
    if (status == pf::PlistStatus::Corrupt) {
        pf::warn("mission_list_corrupt", listPath());
        return out;
    }
    if (status != pf::PlistStatus::Ok || root.type() != pf::Value::Type::List) {
        return out;
    }
    for (const pf::Value& item : root.asList()) {
        if (item.type() == pf::Value::Type::Dict) {
            out.push_back(MissionTableData::convertFromValueMap(item.asDict()));
        }
    }
    return out;
}

bool MissionTableDataManager::writeList(const std::vector<MissionTableData>& list) const {
    pf::ValueList items;
    items.reserve(list.size());
    for (const MissionTableData& m : list) {
        items.emplace_back(m.convertValueMap());
    }
    pf::Files& files = pf::Files::instance();
    files.makeDirectory(files.writablePath());
    if (!files.writePlist(listPath(), items)) {
        pf::log(pf::LogLevel::Error, "mission", "could not write the mission list " + listPath());
        return false;
    }
    return true;
}

// The index is valid only for the list as saved at this moment; a later removal or refresh can
// shift it.
int MissionTableDataManager::getIndex(const std::string& uuid) const {
    const std::vector<MissionTableData> list = getDatas();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].uuid == uuid) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Drops each entry with this uuid but reports the position of the first, counted in the list
// before removal.
int MissionTableDataManager::removeData(const std::string& uuid) const {
    const std::vector<MissionTableData> list = getDatas();
    std::vector<MissionTableData> kept;
    int position = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].uuid == uuid) {
            if (position < 0) {
                position = static_cast<int>(i);
            }
            continue;
        }
        kept.push_back(list[i]);
    }
    writeList(kept);
    // Dispatched after the write, so a listener that calls getDatas reads the file as this call
    // left it.
    pf::Stage::instance().events().dispatch(MissionNotification::DidChangeComplate);
    return position;
}

void MissionTableDataManager::refresh() const {
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    const auto last = static_cast<int64_t>(store.getDouble(UserDataKey::LastMissionDate, 0.0));
    // A stored 0 means no issue has been recorded yet, so the first run goes straight on to issue
    // missions.
    if (last != 0 && !UtilDate::isChangeDate(last)) {
        return;
    }
    std::vector<MissionTableData> kept;
    for (const MissionTableData& m : getDatas()) {
        if (m.isToday() || m.isComplate()) {
            kept.push_back(m);
        }
    }
    const std::string todayKey = issueKey(localNow());
    // Catches a date that changed back. If the clock goes from the 3rd to the 4th and returns, the
    // last issue lies on another day, yet the flag of the 3rd is already set, so no second set is
    // issued. The filtered list is then discarded and the file stays as it was.
    if (store.getBool(todayKey, false)) {
        return;
    }
    for (MissionTableData& m : getNewDatas()) {
        kept.push_back(std::move(m));
    }
    if (!writeList(kept)) {
        // Not recorded as issued, so the next refresh tries again.
        return;
    }
    // Both marks are set only after the list is written; set earlier, a failed write would cost
    // the player the day's missions.
    store.setDouble(UserDataKey::LastMissionDate, static_cast<double>(pf::Clock::instance().wallSeconds()));
    store.setBool(todayKey, true);
    SaveStore::flush();
}

// Adds amount to each of today's unfinished missions whose key begins with counter. With counter
// "chain" and key "chain_5_3", an eventValue of 4 is below the minimum 5 and is ignored; 6 adds
// the amount, and the mission completes at 3.
void MissionTableDataManager::addCurrentCount(int amount, const std::string& counter, int eventValue) const {
    std::vector<MissionTableData> list = getDatas();
    bool changed = false;
    int completed = 0;
    for (MissionTableData& m : list) {
        if (!m.isToday() || m.isComplate() || !startsWith(m.key, counter)) {
            continue;
        }
        const std::vector<std::string> parts = UtilString::split(m.key, "_");
        // Only three-part keys carry a minimum. The callers that pass -1 have no event value, so
        // they never advance a key whose minimum is 0 or more.
        if (parts.size() == 3 && eventValue < std::atoi(parts[1].c_str())) {
            continue;
        }
        m.currentCount = saturatingAdd(m.currentCount, amount);
        changed = true;
        // Finished missions were skipped above, so this counts only those that this call
        // completes.
        if (m.isComplate()) {
            ++completed;
        }
    }
    if (!changed) {
        return;
    }
    if (completed > 0) {
        for (MissionTableData& m : list) {
            // The mission that counts completions advances by the number just finished: two at
            // once add 2. This runs after the loop so that the total is known, and completing this
            // mission does not feed back into its own count. Only the first such mission of today
            // advances.
            if (startsWith(m.key, "complate_") && m.isToday()) {
                m.currentCount = saturatingAdd(m.currentCount, completed);
                break;
            }
        }
    }
    writeList(list);
    pf::Stage::instance().events().dispatch(MissionNotification::DidChangeComplate);
}

void MissionTableDataManager::incrementCurrentCount(const std::string& counter, int eventValue) const {
    addCurrentCount(1, counter, eventValue);
}

void MissionTableDataManager::incrementBoostCount() const {
    incrementCurrentCount("boost", -1);
}
void MissionTableDataManager::incrementRouletteCount() const {
    incrementCurrentCount("roulette", -1);
}
// The chain length goes in as the event value, not the amount: a chain of 7 adds 1 to each mission
// whose minimum is 7 or less.
void MissionTableDataManager::incrementChainCount(int chainLength) const {
    incrementCurrentCount("chain", chainLength);
}
void MissionTableDataManager::incrementEnemyCount() const {
    incrementCurrentCount("enemy", -1);
}
void MissionTableDataManager::incrementSkillCount() const {
    incrementCurrentCount("skill", -1);
}
void MissionTableDataManager::incrementShare() const {
    incrementCurrentCount("share", -1);
}
// Unlike the increment methods, one call can add more than 1.
void MissionTableDataManager::addVivaneCount(int count) const {
    addCurrentCount(count, "vivane", -1);
}
