#pragma once
// The words of the "levelup_target" column of the skill and god-ability tables.

#include <string>

namespace ConstEffect {
extern const std::string TARGET_PERCENT;
extern const std::string TARGET_CHARGE;
extern const std::string TARGET_SECOND;
extern const std::string TARGET_MULTIPLE;
extern const std::string TARGET_COUNT;
}  // namespace ConstEffect
