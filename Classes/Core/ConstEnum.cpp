/*
 * Turns sort and sin numbers into display names by using the enum value as a table index, so the
 * entries must stay in enum order.
 */
#include "Core/ConstEnum.h"

#include <array>

std::string getSortTypeName(ConstEnum::Sort sort) {
    static constexpr std::array<const char*, 6> names = {
        "", "レア順", "使用中", "生命LV順", "攻撃力順", "属性順",
    };
    const int i = static_cast<int>(sort);
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (i < 0 || i >= static_cast<int>(names.size())) {
        return "";
    }
    return names[static_cast<size_t>(i)];
}

std::string getTsumiName(ConstEnum::Tsumi tsumi) {
    // The size is explicit, so a forgotten last name would still compile and leave a null pointer,
    // which std::string must not be built from.
    static constexpr std::array<const char*, 9> names = {
        "", "憤怒", "暴食", "強欲", "怠惰", "嫉妬", "傲慢", "色欲", "最後の試練",
    };
    const int i = static_cast<int>(tsumi);
    if (i < 0 || i >= static_cast<int>(names.size())) {
        return "";
    }
    return names[static_cast<size_t>(i)];
}
