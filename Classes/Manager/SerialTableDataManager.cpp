/*
 * Finds gift codes in a downloaded table and keeps one used flag per code in the key-value store.
 * getData turns the matching row into a record, and useCode calls it to decide whether a text may
 * be marked. isUseCode reads the flag alone and does not consult the table.
 */
#include "Manager/SerialTableDataManager.h"

#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"

namespace {

constexpr const char* kServerFile = "serial_table_data.json";
constexpr const char* kCacheName = "dtsc";

// The typed code is only ever appended, never used as a format.
std::string usedKey(const std::string& code) {
    // Flags already saved are found only through this exact prefix; change it and used codes would
    // read as unused.
    return UserDataKey::UsedSerialCode + code;
}

}  // namespace

SerialTableDataManager::SerialTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Downloaded) {}

const JsonSchema& SerialTableDataManager::rowSchema() {
    static const JsonSchema schema = {
        {"code", JsonSchema::Kind::String}, {"message", JsonSchema::Kind::String}, {"item_id_0", JsonSchema::Kind::Int},
        {"value_0", JsonSchema::Kind::Int}, {"item_id_1", JsonSchema::Kind::Int},  {"value_1", JsonSchema::Kind::Int},
    };
    return schema;
}

std::string SerialTableDataManager::getFileFullPath(std::string name) const {
    return pf::Files::instance().writablePath() + name;
}

SerialTableData SerialTableDataManager::convert(const JsonRow& row) const {
    std::vector<BounusData> items;
    // Both rewards are added whatever their values, so a converted record has two items, in column
    // order.
    items.emplace_back(static_cast<ConstEnum::BounusItemType>(row.getInt("item_id_0")), row.getInt("value_0"));
    items.emplace_back(static_cast<ConstEnum::BounusItemType>(row.getInt("item_id_1")), row.getInt("value_1"));
    return SerialTableData(row.getString("code"), row.getString("message"), std::move(items));
}

SerialTableData SerialTableDataManager::getData(const std::string& code) const {
    // Counts bytes, not characters: in UTF-8, 22 kana take 66 bytes and are refused before the
    // table is read.
    if (code.size() > MAX_CODE_BYTES) {
        return SerialTableData::getNull();
    }
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        // An empty text ends as a null record even if a row has an empty code, since isNull()
        // tests the code.
        if (row.getString("code") == code) {
            return convert(row);
        }
    }
    return SerialTableData::getNull();
}

void SerialTableDataManager::useCode(const std::string& code) const {
    if (code.size() > MAX_CODE_BYTES) {
        return;
    }
    // The install's own code is compared apart from the table. The empty test keeps an empty text
    // from matching an empty secret code.
    const bool known =
        !getData(code).isNull() || (!code.empty() && code == UserDataManager::getInstance()->getSecretCode());
    if (!known) {
        pf::log(pf::LogLevel::Warn, "serial", "not a gift code; nothing marked");
        return;
    }
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    store.setBool(usedKey(code), true);
    // Inside a frame step the flag is committed at the step's end, together with the step's other
    // writes.
    SaveStore::flush();
}

bool SerialTableDataManager::isUseCode(const std::string& code) const {
    if (code.size() > MAX_CODE_BYTES) {
        return false;
    }
    return pf::KeyValueStore::instance().getBool(usedKey(code), false);
}
