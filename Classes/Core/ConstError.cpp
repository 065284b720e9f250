#include "Core/ConstError.h"

#include "Core/Const.h"

// Composed from the constant-initialised literals, not from the Const::COIN-style
// string objects: those live in another translation unit, whose dynamic
// initialisation may not have run yet when this one starts.
namespace ConstError {
namespace L = Const::Literal;

const std::string NOT_ENOUGH_COIN_BECOUSE_GOD_LEVEL =
    std::string(L::COIN) + "の最大保持数が足りません\n神レベルを上げて大きくしましょう";
const std::string NOT_ENOUGH_APPLE_BECOUSE_FRIDGE_LEVEL =
    std::string(L::APPLE) + "の最大貯蓄数が足りません\n" + L::FRIDGE + "のレベルを上げて貯蓄数を大きくしましょう";
const std::string NOT_ENOUGH_TRAINER_LEVEL = std::string(L::TRAINER) + "のレベルが足りません";
const std::string NOT_ENOUGH_DIAMOND = std::string(L::DIAMOND) + "が足りません";
const std::string NOT_ENOUGH_CRYSTAL = std::string(L::CRYSTAL) + "が足りません";
const std::string NOT_ENOUGH_CRYSTAL_WITH_CONFIRM_SHOW = std::string(L::CRYSTAL) + "が足りません\n購入しますか？";
const std::string CAN_USE_ONLY_TIMELIMIT_BATTLE = "このスキルは\n時間制限のある敵で使用できます";
const std::string CAN_NOT_CHANGE_DECK_BECOUSE_USING_SKILL = "スキルを使用中のキャラは変更できません";
const std::string NOT_STILL_TUTORIAL = "スキルはまだ使用できません\nもう少し敵を倒すと使用できます";
const std::string FULL_FRIDGE =
    std::string(L::FRIDGE) + "がいっぱいです\n" + L::FRIDGE + "のレベルを上げて貯蓄数を大きくしましょう";
const std::string MAX_COIN = std::string(L::COIN) + "がいっぱいです";

}  // namespace ConstError
