/*
 * Holds the fixed texts for screens and for event categories, actions and labels, one namespace
 * for each group, and builds the texts that contain a number. Each group's all() returns its fixed
 * texts as one list; the built ones are not in it. The same name or text may occur in several
 * groups, so a constant is to be used with its namespace: Trainer is both a category and an
 * action, with equal text.
 */
#include "SDK/GAVocabulary.h"

#include <cstdio>

namespace GAScreen {
const std::string Title = "タイトル";
const std::string Opening = "オープニング";
const std::string Story = "ストーリー";
const std::string Play = "バトル画面";
const std::string Eden = "エデンの園画面";
const std::string AttackLevelup = "レベルアップ画面";
const std::string CharaLevelup = "覚醒マシーン画面";
const std::string GodAbility = "神スキル画面";
const std::string Roulette = "ルーレット";
const std::string Deck = "デッキ交換";
const std::string StageSelect = "石板";
const std::string Setting = "設定";
const std::string Help = "ヘルプ";
const std::string Mission = "ミッション";
const std::string Gacha = "ガチャ";
const std::string CharaList = "キャラ一覧";
const std::string Shop = "ショップ";
const std::string FarmLevelup = "畑レベルアップ";
const std::string TrainerLevelup = "覚醒マシーンレベルアップ";
const std::string FridgeLevelup = "食料庫レベルアップ";

const std::vector<std::string>& all() {
    // Filled with copies on the first call and shared by later calls, so the returned reference
    // stays valid until the program ends. The first call must come after the constants above are
    // constructed, hence not from a static initializer in another source file, whose order is not
    // fixed. A new constant has to be added here by hand too.
    static const std::vector<std::string> texts = {
        Title,      Opening,   Story, Play,        Eden,           AttackLevelup, CharaLevelup,
        GodAbility, Roulette,  Deck,  StageSelect, Setting,        Help,          Mission,
        Gacha,      CharaList, Shop,  FarmLevelup, TrainerLevelup, FridgeLevelup};
    return texts;
}
}  // namespace GAScreen

namespace GAEventCategory {
const std::string Crystal = "オーブ";
const std::string Eden = "エデンの園";
const std::string Mission = "ミッション";
const std::string Movie = "動画";
const std::string Trainer = "覚醒マシーン";
const std::string Stage = "最高到達ステージ";
const std::string FirstInstall = "初回起動";
const std::string Push = "Push通知";
const std::string Review = "レビュー依頼";
const std::string GodAbility = "神スキル";
const std::string Secret = "隠し機能";
const std::string BossLose = "ボス敗北";
const std::string Suicide = "自害機能";

const std::vector<std::string>& all() {
    // Same order of construction as in GAScreen::all(): the constants first, then this list on
    // first use.
    static const std::vector<std::string> texts = {Crystal, Eden,   Mission,    Movie,  Trainer,  Stage,  FirstInstall,
                                                   Push,    Review, GodAbility, Secret, BossLose, Suicide};
    return texts;
}
}  // namespace GAEventCategory

namespace GAEventAction {
const std::string Gacha = "ガチャ";
const std::string CharaLevel = "生命Lv";
const std::string Trainer = "覚醒マシーン";
const std::string Fridge = "食料庫";
// The name does not predict the text: this Farm and the FarmLevelup of GAScreen use different
// words for the facility, so compare constants, not wording.
const std::string Farm = "知恵の樹";
const std::string StageSelect = "石版";
const std::string TrainerLevelup = "覚醒マシーンLvアップ";
const std::string FridgeLevelup = "食料庫Lvアップ";
const std::string FarmLevelup = "知恵の樹Lvアップ";
const std::string GodLevelup = "神Lvアップ";
const std::string Purchase = "課金購入";
const std::string Receipt = "受取";
const std::string AppearAngel = "天使登場";
const std::string Roulette = "ルーレット";
const std::string RareEnemyTimeExtension = "レア敵時間延長";
const std::string Boost = "ブースト";
const std::string CharaLevelup = "生命Lvアップ";
// A dash rather than an empty string stands for no action; GAEventLabel::None has the same text.
const std::string None = "-";
const std::string Popup = "ポップアップ表示";
const std::string CharaSpeedup = "生成スピードアップ";
const std::string CharaLevelupShortening = "強化時間短縮";
const std::string GetCoinUp = "コイン獲得数アップ";
const std::string RareEncountUp = "レア遭遇率";
const std::string BossTimeIncrease = "ボス戦タイム";
const std::string DiamondDropCountUp = "ダイヤモンドドロップ数";
const std::string On = "ON";
const std::string Off = "OFF";

const std::vector<std::string>& all() {
    // One entry for each constant above, in the order of declaration; the numbered texts of
    // getTsumi are left out because they depend on the argument.
    static const std::vector<std::string> texts = {Gacha,
                                                   CharaLevel,
                                                   Trainer,
                                                   Fridge,
                                                   Farm,
                                                   StageSelect,
                                                   TrainerLevelup,
                                                   FridgeLevelup,
                                                   FarmLevelup,
                                                   GodLevelup,
                                                   Purchase,
                                                   Receipt,
                                                   AppearAngel,
                                                   Roulette,
                                                   RareEnemyTimeExtension,
                                                   Boost,
                                                   CharaLevelup,
                                                   None,
                                                   Popup,
                                                   CharaSpeedup,
                                                   CharaLevelupShortening,
                                                   GetCoinUp,
                                                   RareEncountUp,
                                                   BossTimeIncrease,
                                                   DiamondDropCountUp,
                                                   On,
                                                   Off};
    return texts;
}

// The value 8 has a text of its own; any other number goes into the ordinal pattern without a
// range check. So 3 gives "3つ目の大罪", and 0 would give "0つ目の大罪".
std::string getTsumi(int tsumi) {
    if (tsumi == 8) return "悪魔戦";
    // Large enough for any int: at most 11 characters with the sign, 15 bytes for the five
    // Japanese characters in UTF-8 and the closing zero make 27 of 64. snprintf would cut a longer
    // text instead of writing past the end.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dつ目の大罪", tsumi);
    // The conversion to std::string copies the characters before the local buffer goes away.
    return buf;
}
}  // namespace GAEventAction

namespace GAEventLabel {
const std::string OneGacha = "シングルガチャ";
const std::string TicketGacha = "チケットガチャ";
const std::string TenGacha = "10連ガチャ";
const std::string RareTicketGacha = "レアチケットガチャ";
const std::string Fill = "不足補填";
const std::string Shortening = "時短";
const std::string BegginerPack = "初心者パック";
const std::string Share = "SNSにシェアしてくださいお願いします";
const std::string Complete = "ミッションをコンプリートしましょうね";
const std::string WatchMovie = "動画視聴";
const std::string CanWatchMovie = "視聴可能";
const std::string None = "-";
const std::string Yes = "はい";

const std::vector<std::string>& all() {
    // Copies as well, so callers can go through the labels without touching the constants.
    static const std::vector<std::string> texts = {OneGacha,      TicketGacha,  TenGacha, RareTicketGacha, Fill,
                                                   Shortening,    BegginerPack, Share,    Complete,        WatchMovie,
                                                   CanWatchMovie, None,         Yes};
    return texts;
}

// The count is printed as given, so 2 becomes "2回転生" and 0 becomes "0回転生".
std::string getReincarnation(int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d回転生", count);
    return buf;
}

// Writes the number without padding: 7 gives "Lv7" and 10 gives "Lv10", so these texts do not sort
// by level.
std::string getLevel(int level) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Lv%d", level);
    return buf;
}

// An ordinal, not an amount: 5 gives "5体目", the fifth enemy. The caller decides whether counting
// starts at 0 or 1, as nothing is added here.
std::string getEnemyCount(int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d体目", count);
    return buf;
}
}  // namespace GAEventLabel
