/*
 * Looks up a skill's value for a 1-based level and formats it into the description.
 */
#include "Manager/SkillTableData.h"

#include "Core/UtilFormat.h"

float SkillTableData::getValue(int level) const {
    // Level 0 would pass the size test alone and then wrap the index.
    return level >= 1 && static_cast<size_t>(level) <= values.size() ? values[static_cast<size_t>(level) - 1] : 0.f;
}

std::string SkillTableData::getDesc(int level) const {
    if (level < 1 || static_cast<size_t>(level) > values.size()) {
        return "";
    }
    return UtilFormat::formatOne(desc, static_cast<double>(getValue(level)));
}
