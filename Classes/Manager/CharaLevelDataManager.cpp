#include "Manager/CharaLevelDataManager.h"

#include <mutex>
#include <string>

#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "base/Home.h"
#include "files/Files.h"
#include "time/Clock.h"

const char* const CharaLevelDataManager::SERVER_FILE = "chara_level_data.json";
const char* const CharaLevelDataManager::CACHE_NAME = "cld";

CharaLevelDataManager::CharaLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& CharaLevelDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"weight", K::Number},
                                   {"levelup_weight", K::Number},
                                   {"skill_level", K::Int},
                                   {"require_levelup_apple", K::Int},
                                   {"require_levelup_diamond", K::Int},
                                   {"require_levelup_time", K::Number}};
    return schema;
}

namespace {

// The share of the wait ability 2 takes off at the player's level. Every row of a list asks
// for it: it is looked up once per frame step, ability level and table version, by the
// same rule as the tables' own lookups (a table written through the file service is seen
// at once, one replaced behind its back by the next step).
double levelupShortening() {
    const auto ability = ConstEnum::GodAbilityType::CharaLevelupShortening;
    const int abilityLevel = GodDataManager::getInstance()->getAbilityLevel(ability);
    struct Memo {
        bool known = false;
        uint64_t frame = 0;
        uint64_t changes = 0;
        uint64_t generation = 0;
        int abilityLevel = 0;
        bool useLocal = false;
        std::string home;
        double value = 0;
    };
    static std::mutex mutex;
    static Memo memo;
    const uint64_t frame = pf::Clock::instance().frame();
    const uint64_t changes = pf::Files::instance().ownChangeCount();
    const uint64_t generation = BaseLoadDataManager::documentCacheGeneration();
    const std::string& home = pf::homeDirectory();
    const bool useLocal = GodAbilityTableDataManager::getInstance()->getUseLocal();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (memo.known && memo.frame == frame && memo.changes == changes && memo.generation == generation &&
            memo.abilityLevel == abilityLevel && memo.useLocal == useLocal && memo.home == home) {
            return memo.value;
        }
    }
    const double value =
        GodAbilityTableDataManager::getInstance()->getData(static_cast<int>(ability)).getValue(abilityLevel);
    std::lock_guard<std::mutex> lock(mutex);
    memo = Memo{true, frame, changes, generation, abilityLevel, useLocal, home, value};
    return value;
}

}  // namespace

CharaLevelData CharaLevelDataManager::convert(const JsonRow& row) {
    const double hours = row.getDouble("require_levelup_time");
    const double shortening = levelupShortening();
    const double seconds = hours * (1.0 - shortening) * 60 * 60;
    return CharaLevelData(row.getInt("level"), row.getFloat("weight"), row.getFloat("levelup_weight"),
                          row.getInt("skill_level"), row.getInt("open_skill_level", 0),
                          row.getInt("require_levelup_apple"), row.getInt("require_levelup_diamond"),
                          JsonRow::toFloat(seconds));
}

CharaLevelData CharaLevelDataManager::getData(int level) const {
    return rowWithInt("level", level);
}
