/*
 * Compares the game's fixed texts, and the names looked up by number, with the literal words a
 * player or another system gets to see. Each test keeps its cases in a table and walks through it
 * with checks that don't stop at the first mismatch, so one run reports all the wrong entries. The
 * first two tables point at the string constants themselves, while the last two feed plain numbers
 * to a lookup. The tests share no state and can run in any order.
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

TEST(ConstTest, ComposedErrorTextsReadInFull)
{
    // The table holds addresses, not copies, so each constant is read when it is compared. The
    // expected side is written out in full, line breaks included, so a change in any part of a
    // text shows up here.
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

TEST(ConstTest, DisplayNamesAndShareTexts)
{
    const std::vector<std::pair<const std::string*, const char*>> cases = {
        {&Const::COIN, "ソウル"},
        {&Const::DIAMOND, "ダイヤ"},
        {&Const::APPLE, "リンゴ"},
        {&Const::CRYSTAL, "クリスタル"},
        {&Const::TRAINER, "覚醒マシーン"},
        {&Const::FRIDGE, "食料庫"},
        {&Const::FARM, "知恵の樹"},
        {&Const::BRONZE_TICKET, "ノーマルカード"},
        {&Const::SILVER_TICKET, "シルバーカード"},
        {&Const::GOLD_TICKET, "ゴールドカード"},
        {&Const::GACHA_TICKET, "ガチャメダル"},
        {&Const::GACHA_RARE_TICKET, "レアガチャメダル"},
        {&Const::FONT_NORMAL_NAME, "fonts/logotypejp_mp_m_1.1.ttf"},
        {&Const::FONT_BOLD_NAME, "fonts/logotypejp_mp_b_1.1.ttf"},
        {&Const::SHARE_TEXT_0,
         "意外とハマった。謎の没入感があってなんとなく続けちゃう。 #ミラクナ？ #簡単パズルRPG"},
        {&ConstEffect::TARGET_PERCENT, "percent"},
        {&ConstEffect::TARGET_CHARGE, "charge"},
        {&ConstEffect::TARGET_SECOND, "second"},
        {&ConstEffect::TARGET_MULTIPLE, "multiple"},
        {&ConstEffect::TARGET_COUNT, "count"},
        {&ConstNotification::WILL_ENTER_FOREGROUND, "vivane_will_enter_foreground"},
    };
    for (const auto& [text, expected] : cases) {
        // A std::string against a C string compares the characters, not the addresses.
        EXPECT_EQ(*text, expected);
    }
    // The two share texts must stay the same while their addresses differ, so an edit to one text
    // has to be made to the other as well.
    EXPECT_EQ(Const::SHARE_TEXT_0, Const::SHARE_TEXT_1);
    EXPECT_NE(Const::SHARE_URL_0, Const::SHARE_URL_1);
}

TEST(ConstTest, SinNamesByNumberAndEmptyOutsideTheList)
{
    // The names run from 1 to 8. The entries 0 and 9 sit right outside the list on either side,
    // and -1 and 1000 lie far outside it.
    const std::vector<std::pair<int, const char*>> cases = {
        {-1, ""},     {0, ""},      {1, "憤怒"}, {2, "暴食"}, {3, "強欲"},         {4, "怠惰"},
        {5, "嫉妬"},  {6, "傲慢"},  {7, "色欲"}, {8, "最後の試練"}, {9, ""}, {1000, ""},
    };
    for (const auto& [n, expected] : cases) {
        // The cast lets any number through to the lookup, which must answer with an empty string
        // and not read past its list.
        EXPECT_EQ(getTsumiName(static_cast<ConstEnum::Tsumi>(n)), expected) << n;
    }
}

TEST(ConstTest, SortLabelsByNumberAndEmptyOutsideTheList)
{
    // Here the list ends at 5, so 0 and 6 are the nearest numbers that must give an empty label.
    const std::vector<std::pair<int, const char*>> cases = {
        {-1, ""},       {0, ""},         {1, "レア順"}, {2, "使用中"},
        {3, "生命LV順"}, {4, "攻撃力順"}, {5, "属性順"}, {6, ""},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(getSortTypeName(static_cast<ConstEnum::Sort>(n)), expected) << n;
    }
}

} // namespace
