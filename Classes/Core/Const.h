/*
 * Keeps the shared texts in two forms: literal arrays fixed at compile time, and std::string
 * objects defined once in Const.cpp. The numbers are inline constants, usable in constant
 * expressions and compiled into the files that use them, so a changed value needs those files
 * rebuilt. The two notification names are events that GameApplication dispatches.
 */
#pragma once
// The game's shared display names, links, font files and rule numbers.

#include <string>

// Links are build settings; a build may pass its own with -D.
#ifndef ARDELANE_REVIEW_URL
#define ARDELANE_REVIEW_URL "https://ardelane.example/app/review"
#endif
#ifndef ARDELANE_RULE_URL
// Const.cpp turns the macro into a std::string, so a value passed with -D must keep its quotes and
// reach that file's compile.
#define ARDELANE_RULE_URL "https://ardelane.example/app/terms"
#endif
#ifndef ARDELANE_SHARE_URL_0
#define ARDELANE_SHARE_URL_0 "https://ardelane.example/s/0"
#endif
#ifndef ARDELANE_SHARE_URL_1
#define ARDELANE_SHARE_URL_1 "https://ardelane.example/s/1"
#endif

namespace Const {

// The display names as literals. They are constant-initialised, so texts composed
// from them (ConstError) are correct whatever order the translation units start in.
namespace Literal {
// Two of these arrays cannot be joined with +; one operand must first become a std::string, as in
// std::string(COIN) + DIAMOND.
inline constexpr char COIN[] = "ソウル";
inline constexpr char DIAMOND[] = "ダイヤ";
inline constexpr char APPLE[] = "リンゴ";
inline constexpr char CRYSTAL[] = "クリスタル";
inline constexpr char TRAINER[] = "覚醒マシーン";
inline constexpr char FRIDGE[] = "食料庫";
inline constexpr char FARM[] = "知恵の樹";
inline constexpr char BRONZE_TICKET[] = "ノーマルカード";
inline constexpr char SILVER_TICKET[] = "シルバーカード";
inline constexpr char GOLD_TICKET[] = "ゴールドカード";
inline constexpr char GACHA_TICKET[] = "ガチャメダル";
inline constexpr char GACHA_RARE_TICKET[] = "レアガチャメダル";
inline constexpr char SHARE_TEXT[] =
    "意外とハマった。謎の没入感があってなんとなく続けちゃう。 #ミラクナ？ #簡単パズルRPG";
}  // namespace Literal

extern const std::string REVIEW_URL;
extern const std::string RULE_URL;
extern const std::string SHARE_TEXT_0;
extern const std::string SHARE_TEXT_1;
extern const std::string SHARE_URL_0;
extern const std::string SHARE_URL_1;
extern const std::string FONT_NORMAL_NAME;
extern const std::string FONT_BOLD_NAME;
extern const std::string COIN;
extern const std::string DIAMOND;
extern const std::string APPLE;
extern const std::string CRYSTAL;
extern const std::string TRAINER;
extern const std::string FRIDGE;
extern const std::string FARM;
extern const std::string BRONZE_TICKET;
extern const std::string SILVER_TICKET;
extern const std::string GOLD_TICKET;
extern const std::string GACHA_TICKET;
extern const std::string GACHA_RARE_TICKET;

inline constexpr int MAX_ROW = 5;
inline constexpr int MAX_LINE = 5;
inline constexpr int NULL_CHARA_ID = 0;
inline constexpr int MAX_DECK_SIZE = 5;
inline constexpr int INTERVAL_BOSS = 10;
inline constexpr float TIME_BOSS_BATTLE = 30.0f;
inline constexpr float FIELD_SCALE = 0.5f;
inline constexpr int SPAN_FRIDGE_VISUAL_LEVEL = 2;
inline constexpr int SPAN_TREE_VISUAL_LEVEL = 2;
inline constexpr int SPAN_TRAINER_VISUAL_LEVEL = 2;
inline constexpr float WEAKNESS_ATTACK_RATE = 0.8f;
inline constexpr float STRENGTH_ATTACK_RATE = 1.2f;
inline constexpr float ATTACK_BOOST_RATE = 2.0f;
inline constexpr int RARE_DIAMOND_ENEMY_ID = 99;
inline constexpr float RARE_DIAMOND_ENEMY_HP_RATE = 3.0f;
inline constexpr float RARE_DIAMOND_ENEMY_DIAMOND_RATE = 1.0f;
// A percentage: 0.5 is one chance in two hundred.
inline constexpr float SHOW_RARE_DIAMOND_ENEMY_PECENT = 0.5f;
inline constexpr float PRESENT_BOX_COIN_RATE = 20.0f;
inline constexpr int PRICE_GACHA_ONE = 100;
// A number of its own, not computed from the single price: 10 x 100 = 1000, so ten cost the same
// as ten singles only while both are changed together.
inline constexpr int PRICE_GACHA_TEN = 1000;
inline constexpr int INTERVAL_ATTACK_LIMIT = 20;
// 0.01f is stored slightly below 0.01. Widened to double, 100 times it is about 0.99999998, which
// a cast to int cuts to 0, so round before converting a result to a whole number.
inline constexpr float VALUE_CRYSTAL_TO_COIN = 0.01f;
inline constexpr float VALUE_CRYSTAL_TO_APPLE = 0.1f;
inline constexpr float VALUE_CRYSTAL_TO_TIME = 0.5f;
inline constexpr int MAX_COIN_FROM_LAST_PLAY_HOUR = 3;
inline constexpr int OPENDING_ID_0 = 0;
inline constexpr int OPENDING_ID_1 = 1;
inline constexpr int ENDING_ID = 25;

}  // namespace Const

namespace ConstNotification {
// Dispatched after the user data is reset, if it was set up, and the loop runs again. The
// background event below goes out once the loop has stopped but before the durable commit, so what
// its listeners save at once is included.
extern const std::string WILL_ENTER_FOREGROUND;
extern const std::string DID_ENTER_BACKGROUND;
}  // namespace ConstNotification
