/*
 * Draws lives in two steps: a roll against the rates of the mode picks a grade, then a second
 * random number picks one life of that grade from CharaTableDataManager. The public lotGacha
 * decides how many draws a mode gets and which of them is guaranteed; the two-argument form makes
 * one draw and answers 0 on failure. The first-draw mode skips the rates and picks from a fixed
 * list.
 */
#include "Manager/GachaTableDataManager.h"

#include "Core/UtilNumber.h"
#include "Manager/CharaTableDataManager.h"
#include "base/Log.h"
#include "time/Random.h"

namespace {
constexpr const char* kServerFile = "gacha_table_data.json";
constexpr const char* kCacheName = "dtg";
}  // namespace

// An id listed twice would be drawn twice as often, and the list must not become empty because its
// size is the divisor in lotFirstGacha.
const std::vector<int> GachaTableDataManager::FIRST_GACHA_CHARA_IDS = {
    39, 40, 41, 42, 43, 44, 47, 48, 49, 50, 51, 52, 54, 55, 59, 66, 68,
};

GachaTableDataManager::GachaTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Downloaded) {}

const JsonSchema& GachaTableDataManager::rowSchema() {
    static const JsonSchema schema = {
        {"type", JsonSchema::Kind::Int},
        {"normal_rate", JsonSchema::Kind::Number},
        {"rare_rate", JsonSchema::Kind::Number},
    };
    return schema;
}

GachaTableData GachaTableDataManager::convert(const JsonRow& row, ConstEnum::GachaMode mode) const {
    // Only Ticket reads normal_rate; all other modes share rare_rate.
    const char* column = mode == ConstEnum::GachaMode::Ticket ? "normal_rate" : "rare_rate";
    return GachaTableData(static_cast<ConstEnum::CharaGrade>(row.getInt("type")), row.getFloat(column));
}

std::vector<GachaTableData> GachaTableDataManager::getDatas(ConstEnum::GachaMode mode) const {
    // A record depends on the mode as well as the row, so rows are converted anew on each call.
    std::vector<GachaTableData> out;
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        GachaTableData data = convert(row, mode);
        // Dropping rows without a chance matters to the draw: its last row takes the remainder and
        // must be one that can really come up.
        if (data.rate > 0.f) {
            out.push_back(data);
        }
    }
    return out;
}

std::vector<int> GachaTableDataManager::lotGacha(ConstEnum::GachaMode mode) const {
    if (mode == ConstEnum::GachaMode::First) {
        return {lotFirstGacha()};
    }
    if (mode == ConstEnum::GachaMode::RareTicketFirst) {
        const int id = lotGacha(mode, true);
        return id != 0 ? std::vector<int>{id} : std::vector<int>{};
    }
    int count = 1;
    // No index equals -1, so outside a ten draw nothing is guaranteed here.
    int guaranteedAt = -1;
    if (mode == ConstEnum::GachaMode::Ten) {
        count = 10;
        guaranteedAt = UtilNumber::getRandomInteger(0, 9);
    }
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int id = lotGacha(mode, i == guaranteedAt);
        if (id == 0) {
            // Half a ten draw is no draw: the caller charges nothing for an empty list.
            return {};
        }
        ids.push_back(id);
    }
    return ids;
}

int GachaTableDataManager::lotGacha(ConstEnum::GachaMode mode, bool guaranteed) const {
    const std::vector<GachaTableData> rows = getDatas(mode);
    const int roll = UtilNumber::getRandomInteger(0, 10000);
    if (rows.empty()) {
        pf::log(pf::LogLevel::Error, "gacha", "no row with a positive rate; nothing drawn");
        return 0;
    }
    // Widths are hundredths of a percent in float; every threshold is truncated back to
    // an int, and whatever no earlier row takes falls to the last row.
    int start = 0;
    // With rates 70, 25 and 5 the widths are 7000 and 2500: rolls 0 to 6999 take the first row,
    // 7000 to 9499 the second, and the rest the last, whose own rate is never compared.
    size_t chosen = rows.size() - 1;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const float width = rows[i].rate * 100.0f;
        if (start <= roll && static_cast<float>(roll) < static_cast<float>(start) + width) {
            chosen = i;
            break;
        }
        start = static_cast<int>(static_cast<float>(start) + width);
    }
    int grade = static_cast<int>(rows[chosen].grade);
    // The guarantee lifts grades up to 4 to 5 and leaves higher ones as rolled.
    if (guaranteed && grade <= 4) {
        grade = 5;
    }
    const pf::ValueList ids =
        CharaTableDataManager::getInstance()->getCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade));
    const uint32_t r = pf::Random::system().next32();
    if (ids.empty()) {
        pf::log(pf::LogLevel::Error, "gacha", "no life of grade " + std::to_string(grade) + "; nothing drawn");
        return 0;
    }
    return ids[r % ids.size()].toInt();
}

int GachaTableDataManager::lotFirstGacha() const {
    const uint32_t r = pf::Random::system().next32();
    return FIRST_GACHA_CHARA_IDS[r % FIRST_GACHA_CHARA_IDS.size()];
}

// Read together with getOverlapValue: a duplicate of grade 7 gives 20 Gold, 6 gives 10 Gold, 5
// gives 1 Gold, 4 gives 1 Silver, 3 gives 3 Bronze, and lower grades 1 Bronze.
ConstEnum::CurrencyType GachaTableDataManager::getOverlapTicketType(ConstEnum::CharaGrade grade) {
    switch (static_cast<int>(grade)) {
        case 7:
        case 6:
        case 5:
            return ConstEnum::CurrencyType::Gold;
        case 4:
            return ConstEnum::CurrencyType::Silver;
        default:
            return ConstEnum::CurrencyType::Bronze;
    }
}

int GachaTableDataManager::getOverlapValue(ConstEnum::CharaGrade grade) {
    switch (static_cast<int>(grade)) {
        case 7:
            return 20;
        case 6:
            return 10;
        case 3:
            return 3;
        default:
            return 1;
    }
}
