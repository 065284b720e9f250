/*
 * Defines the column words as strings; comparing them is case-sensitive, so spelling must match
 * the table.
 */
#include "Core/ConstEffect.h"

namespace ConstEffect {
const std::string TARGET_PERCENT = "percent";
const std::string TARGET_CHARGE = "charge";
const std::string TARGET_SECOND = "second";
const std::string TARGET_MULTIPLE = "multiple";
const std::string TARGET_COUNT = "count";
}  // namespace ConstEffect
