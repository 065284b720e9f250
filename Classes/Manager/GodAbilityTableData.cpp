/*
 * Looks up one ability's value and card cost by level and words the value for display. Levels
 * count from 1 while the vectors count from 0, so lookups check the range and subtract one.
 * levelupTarget selects how a value is shown: as a percentage, as a rate per second, or as whole
 * seconds.
 */
#include "Manager/GodAbilityTableData.h"

#include <cmath>
#include <limits>

#include "Core/ConstEffect.h"
#include "Core/UtilFormat.h"
#include "Core/UtilNumber.h"

namespace {

bool inRange(int level, size_t count) {
    return level >= 1 && static_cast<size_t>(level) <= count;
}

// Integer part of a float, clamped so that a huge table value cannot overflow the cast.
int truncated(float v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

float GodAbilityTableData::getValue(int level) const {
    return inRange(level, values.size()) ? values[static_cast<size_t>(level) - 1] : 0.f;
}

std::string GodAbilityTableData::getStringValue(int level) const {
    if (!inRange(level, values.size())) {
        return "";
    }
    const float v = values[static_cast<size_t>(level) - 1];
    if (levelupTarget == ConstEffect::TARGET_PERCENT) {
        return UtilFormat::formatOne("%d%%", UtilNumber::timesHundred(static_cast<double>(v)));
    }
    if (levelupTarget == ConstEffect::TARGET_MULTIPLE) {
        // The value is a divisor here: 40 shows as 60 / 40 = 1.5 per second. The negated test
        // turns away NaN along with 0 and negatives.
        if (!(v > 0.f)) {
            return "";
        }
        return UtilFormat::formatOne("%.1f体/秒", static_cast<double>(60.0f / v));
    }
    return UtilFormat::formatOne("%d秒", truncated(v));
}

std::string GodAbilityTableData::getDesc(int level) const {
    if (!inRange(level, values.size())) {
        return "";
    }
    const float v = values[static_cast<size_t>(level) - 1];
    if (levelupTarget == ConstEffect::TARGET_PERCENT) {
        // Each branch hands over a different kind of number, so the placeholder in desc has to
        // suit the levelupTarget of its row.
        return UtilFormat::formatOne(desc, UtilNumber::timesHundred(static_cast<double>(v)));
    }
    if (levelupTarget == ConstEffect::TARGET_MULTIPLE) {
        if (!(v > 0.f)) {
            return "";
        }
        return UtilFormat::formatOne(desc, 60.0 / static_cast<double>(v));
    }
    return UtilFormat::formatOne(desc, truncated(v));
}

int GodAbilityTableData::getRequireLevelUp(int level) const {
    const int t = static_cast<int>(type);
    // For these two the first entry answers for any level, even one out of range.
    if (t == 9 || t == 10) {
        return requireLevelUps.empty() ? 0 : requireLevelUps[0];
    }
    return inRange(level, requireLevelUps.size()) ? requireLevelUps[static_cast<size_t>(level) - 1] : 0;
}

bool GodAbilityTableData::isMaxLevel(int level) const {
    // With 10 values, level 10 is already the top, as no value follows it.
    if (level <= 0 || static_cast<size_t>(level) >= values.size()) {
        return true;
    }
    // A missing or zero cost also ends the climb, even when further values exist.
    return !inRange(level, requireLevelUps.size()) || requireLevelUps[static_cast<size_t>(level) - 1] == 0;
}
