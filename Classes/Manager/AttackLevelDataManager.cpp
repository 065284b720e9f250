/*
 * Describes the attack-level table to MasterTable and turns its rows into records. rowSchema()
 * names the columns a row is checked against, convert() reads those same columns into an
 * AttackLevelData, and the getters query the base class. A column added or renamed must change in
 * both places.
 */
#include "Manager/AttackLevelDataManager.h"

const char* const AttackLevelDataManager::SERVER_FILE = "attack_level_data.json";
const char* const AttackLevelDataManager::CACHE_NAME = "dla";

AttackLevelDataManager::AttackLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& AttackLevelDataManager::rowSchema() {
    static const JsonSchema schema = [] {
        JsonSchema s;
        s.add("level", JsonSchema::Kind::Int);
        for (int n = 1; n <= 3; ++n) {
            s.add("weight_" + std::to_string(n), JsonSchema::Kind::Number);
            s.add("level_up_value_" + std::to_string(n), JsonSchema::Kind::Number);
        }
        for (int n = 1; n <= 7; ++n) {
            // Coins are declared as Number, not Int, so a fractional cost passes the check;
            // convert() then cuts it to a whole number.
            s.add("require_levelup_coin_" + std::to_string(n), JsonSchema::Kind::Number);
        }
        return s;
    }();
    return schema;
}

AttackLevelData AttackLevelDataManager::convert(const JsonRow& row, ConstEnum::CharaGrade) {
    return convert(row);
}

AttackLevelData AttackLevelDataManager::convert(const JsonRow& row) {
    // The key names are built on the first call and reused for later rows.
    static const auto weightKeys = numberedKeys("weight_", 3);
    static const auto valueKeys = numberedKeys("level_up_value_", 3);
    static const auto coinKeys = numberedKeys("require_levelup_coin_", 7);
    std::vector<double> weights;
    std::vector<double> levelUpValues;
    std::vector<int> coins;
    weights.reserve(3);
    levelUpValues.reserve(3);
    coins.reserve(7);
    for (size_t i = 0; i < 3; ++i) {
        weights.push_back(row.getDouble(weightKeys[i]));
        levelUpValues.push_back(row.getDouble(valueKeys[i]));
    }
    // Pushed in key order, so grade n lands at index n - 1, where the record's getter looks for
    // it.
    for (const auto& key : coinKeys) {
        coins.push_back(row.getTruncatedInt(key));
    }
    return AttackLevelData(row.getInt("level"), std::move(weights), std::move(levelUpValues), std::move(coins));
}

AttackLevelData AttackLevelDataManager::getData(int level, ConstEnum::CharaGrade) const {
    return rowWithInt("level", level);
}

std::vector<AttackLevelData> AttackLevelDataManager::getDatas(ConstEnum::CharaGrade) const {
    return allRows();
}
