/*
 * Compares the game's fixed texts with what the player should read: the error messages, the sin
 * names and the sort labels. Each test walks a table of cases. The two lookup tests cast plain
 * numbers to the enum, which lets them ask for values outside the list as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Const.h"
#include "Core/ConstEffect.h"
#include "Core/ConstEnum.h"
#include "Core/ConstError.h"

namespace {

TEST(ConstTest, ComposedErrorTextsReadInFull) {
    // The table holds the addresses of the constants, so the texts are read at the comparison and
    // not copied into it. Line breaks are part of the expected text.
    const std::vector<std::pair<const std::string*, const char*>> cases = {
        {&ConstError::NOT_ENOUGH_COIN_BECOUSE_GOD_LEVEL,
         "ソウルの最大保持数が足りません\n神レベルを上げて大きくしましょう"},
        {&ConstError::NOT_ENOUGH_APPLE_BECOUSE_FRIDGE_LEVEL,
         "リンゴの最大貯蓄数が足りません\n食料庫のレベルを上げて貯蓄数を大きくしましょう"},
        {&ConstError::NOT_ENOUGH_TRAINER_LEVEL, "覚醒マシーンのレベルが足りません"},
        {&ConstError::NOT_ENOUGH_DIAMOND, "ダイヤが足りません"},
        {&ConstError::NOT_ENOUGH_CRYSTAL, "クリスタルが足りません"},
        {&ConstError::NOT_ENOUGH_CRYSTAL_WITH_CONFIRM_SHOW, "クリスタルが足りません\n購入しますか？"},
        {&ConstError::CAN_USE_ONLY_TIMELIMIT_BATTLE, "このスキルは\n時間制限のある敵で使用できます"},
        {&ConstError::CAN_NOT_CHANGE_DECK_BECOUSE_USING_SKILL, "スキルを使用中のキャラは変更できません"},
        {&ConstError::NOT_STILL_TUTORIAL, "スキルはまだ使用できません\nもう少し敵を倒すと使用できます"},
        {&ConstError::FULL_FRIDGE, "食料庫がいっぱいです\n食料庫のレベルを上げて貯蓄数を大きくしましょう"},
        {&ConstError::MAX_COIN, "ソウルがいっぱいです"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(*text, expected);
    }
}

TEST(ConstTest, SinNamesByNumberAndEmptyOutsideTheList) {
    // Names exist for 1 to 8. The table tries both neighbours, 0 and 9, and values further out, -1
    // and 1000; each must give an empty text.
    const std::vector<std::pair<int, const char*>> cases = {
        {-1, ""},    {0, ""},     {1, "憤怒"}, {2, "暴食"},       {3, "強欲"}, {4, "怠惰"},
        {5, "嫉妬"}, {6, "傲慢"}, {7, "色欲"}, {8, "最後の試練"}, {9, ""},     {1000, ""},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(getTsumiName(static_cast<ConstEnum::Tsumi>(n)), expected) << n;
    }
}

TEST(ConstTest, SortLabelsByNumberAndEmptyOutsideTheList) {
    // Labels exist for 1 to 5, so 0 and 6 are the first values outside on either side.
    const std::vector<std::pair<int, const char*>> cases = {
        {-1, ""}, {0, ""}, {1, "レア順"}, {2, "使用中"}, {3, "生命LV順"}, {4, "攻撃力順"}, {5, "属性順"}, {6, ""},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(getSortTypeName(static_cast<ConstEnum::Sort>(n)), expected) << n;
    }
}

}  // namespace
