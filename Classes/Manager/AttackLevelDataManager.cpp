#include "Manager/AttackLevelDataManager.h"

const char* const AttackLevelDataManager::SERVER_FILE = "attack_level_data.json";
const char* const AttackLevelDataManager::CACHE_NAME = "dla";

AttackLevelDataManager::AttackLevelDataManager() { useLocal = true; }

const JsonSchema& AttackLevelDataManager::rowSchema()
{
    static const JsonSchema schema = [] {
        JsonSchema s;
        s.add("level", JsonSchema::Kind::Int);
        for (int n = 1; n <= 3; ++n) {
            s.add("weight_" + std::to_string(n), JsonSchema::Kind::Number);
            s.add("level_up_value_" + std::to_string(n), JsonSchema::Kind::Number);
        }
        for (int n = 1; n <= 7; ++n) {
            s.add("require_levelup_coin_" + std::to_string(n), JsonSchema::Kind::Number);
        }
        return s;
    }();
    return schema;
}

AttackLevelData AttackLevelDataManager::convert(const JsonRow& row, ConstEnum::CharaGrade)
{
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
    for (const auto& key : coinKeys) {
        coins.push_back(row.getTruncatedInt(key));
    }
    return AttackLevelData(row.getInt("level"), std::move(weights), std::move(levelUpValues),
                           std::move(coins));
}

void AttackLevelDataManager::load(const std::function<void()>& onSuccess,
                                  const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

AttackLevelData AttackLevelDataManager::getData(int level, ConstEnum::CharaGrade grade) const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    const JsonRow* row = table.firstRowWithInt("level", level);
    return row == nullptr ? AttackLevelData() : convert(*row, grade);
}

std::vector<AttackLevelData> AttackLevelDataManager::getDatas(ConstEnum::CharaGrade grade) const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    std::vector<AttackLevelData> list;
    list.reserve(table.size());
    for (const auto& row : table.rows()) {
        list.push_back(convert(row, grade));
    }
    return list;
}
