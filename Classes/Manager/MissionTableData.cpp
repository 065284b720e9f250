/*
 * Turns one mission into the forms its users need: a title with the numbers of its key filled in,
 * a check against today's date, and a dictionary for the saved list. convertValueMap and
 * convertFromValueMap mirror each other, so a key renamed in one must be renamed in the other. The
 * constructor leaves progress and date at zero; whoever builds a mission fills them in afterwards.
 */
#include "Manager/MissionTableData.h"

#include <utility>
#include <vector>

#include "Core/UtilFormat.h"
#include "Core/UtilString.h"
#include "time/Calendar.h"
#include "time/Clock.h"

namespace {

// A missing key reads as 0, so an incomplete dictionary still yields a mission.
int intOf(const pf::ValueDict& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() ? it->second.toInt() : 0;
}

std::string textOf(const pf::ValueDict& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() ? it->second.toString() : std::string();
}

}  // namespace

MissionTableData::MissionTableData(ConstEnum::BounusItemType type, std::string uuid, std::string title, std::string key,
                                   int value, int needCount)
    : type(type),
      uuid(std::move(uuid)),
      title(std::move(title)),
      key(std::move(key)),
      value(value),
      needCount(needCount) {}

// Compares raw std::tm fields, so the stored date must use the same counting. A date left at zero
// never matches, because tm_mday starts at 1.
bool MissionTableData::isToday() const {
    const std::tm now = pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
    return year == now.tm_year && month == now.tm_mon && day == now.tm_mday;
}

std::string MissionTableData::getDisplayTitle() const {
    // "chain_5_3" splits into "chain", "5" and "3"; the first part never reaches the title.
    const std::vector<std::string> parts = UtilString::split(key, "_");
    switch (parts.size()) {
        case 0:
        case 1:
            return UtilFormat::formatTexts(title, {});
        case 2:
            return UtilFormat::formatTexts(title, {parts[1]});
        case 3:
            return UtilFormat::formatTexts(title, {parts[1], parts[2]});
        default:
            return "";
    }
}

pf::ValueDict MissionTableData::convertValueMap() const {
    return {
        {"type", pf::Value(static_cast<int>(type))},
        {"uuid", pf::Value(uuid)},
        {"title", pf::Value(title)},
        {"key", pf::Value(key)},
        {"value", pf::Value(value)},
        {"need_count", pf::Value(needCount)},
        {"current_count", pf::Value(currentCount)},
        {"year", pf::Value(year)},
        {"month", pf::Value(month)},
        {"day", pf::Value(day)},
    };
}

MissionTableData MissionTableData::convertFromValueMap(const pf::ValueDict& map) {
    MissionTableData data(static_cast<ConstEnum::BounusItemType>(intOf(map, "type")), textOf(map, "uuid"),
                          textOf(map, "title"), textOf(map, "key"), intOf(map, "value"), intOf(map, "need_count"));
    data.currentCount = intOf(map, "current_count");
    data.year = intOf(map, "year");
    data.month = intOf(map, "month");
    data.day = intOf(map, "day");
    return data;
}
