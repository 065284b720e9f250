/*
 * Describes the skill rows and turns each into a record whose ten "level_" columns become one
 * vector. The schema, the key list in convert and SkillTableData::getValue all rely on the same
 * numbering from 1.
 */
#include "Manager/SkillTableDataManager.h"

const char* const SkillTableDataManager::SERVER_FILE = "skill_table_data.json";
const char* const SkillTableDataManager::CACHE_NAME = "dts";

SkillTableDataManager::SkillTableDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& SkillTableDataManager::rowSchema() {
    static const JsonSchema schema = [] {
        using K = JsonSchema::Kind;
        JsonSchema s{{"id", K::Int},        {"name", K::String},           {"desc", K::String},
                     {"effect", K::String}, {"levelup_target", K::String}, {"charge", K::Int}};
        // Adds "level_1" to "level_10"; a changed count must also be changed in convert.
        for (int n = 1; n <= 10; ++n) {
            s.add("level_" + std::to_string(n), K::Number);
        }
        return s;
    }();
    return schema;
}

SkillTableData SkillTableDataManager::convert(const JsonRow& row) {
    // Static, so the ten key strings are built once and not for each row.
    static const auto levelKeys = numberedKeys("level_", 10);
    std::vector<float> values;
    values.reserve(10);
    for (const auto& key : levelKeys) {
        // Column order sets the index: "level_3" lands in values[2], where getValue(3) looks.
        values.push_back(row.getFloat(key));
    }
    return SkillTableData(row.getInt("id"), row.getString("name"), row.getString("desc"), row.getString("effect"),
                          row.getString("levelup_target"), row.getInt("charge"), std::move(values));
}

SkillTableData SkillTableDataManager::getData(int id) const {
    return rowWithInt("id", id);
}
