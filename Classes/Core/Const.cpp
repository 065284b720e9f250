/*
 * Builds the shared string objects that Const.h declares from the literals and link macros there.
 * They may be initialised dynamically, so a static initialiser in another translation unit can run
 * before them and must use Const::Literal instead; code that runs after start-up can use either
 * form.
 */
#include "Core/Const.h"

namespace Const {

const std::string REVIEW_URL = ARDELANE_REVIEW_URL;
const std::string RULE_URL = ARDELANE_RULE_URL;
// Both share texts copy one literal, so an edit there changes the two together.
const std::string SHARE_TEXT_0 = Literal::SHARE_TEXT;
const std::string SHARE_TEXT_1 = Literal::SHARE_TEXT;
const std::string SHARE_URL_0 = ARDELANE_SHARE_URL_0;
const std::string SHARE_URL_1 = ARDELANE_SHARE_URL_1;
const std::string FONT_NORMAL_NAME = "fonts/logotypejp_mp_m_1.1.ttf";
const std::string FONT_BOLD_NAME = "fonts/logotypejp_mp_b_1.1.ttf";
const std::string COIN = Literal::COIN;
const std::string DIAMOND = Literal::DIAMOND;
const std::string APPLE = Literal::APPLE;
const std::string CRYSTAL = Literal::CRYSTAL;
const std::string TRAINER = Literal::TRAINER;
const std::string FRIDGE = Literal::FRIDGE;
const std::string FARM = Literal::FARM;
const std::string BRONZE_TICKET = Literal::BRONZE_TICKET;
const std::string SILVER_TICKET = Literal::SILVER_TICKET;
const std::string GOLD_TICKET = Literal::GOLD_TICKET;
const std::string GACHA_TICKET = Literal::GACHA_TICKET;
const std::string GACHA_RARE_TICKET = Literal::GACHA_RARE_TICKET;

}  // namespace Const

namespace ConstNotification {
const std::string WILL_ENTER_FOREGROUND = "vivane_will_enter_foreground";
const std::string DID_ENTER_BACKGROUND = "vivane_did_enter_background";
}  // namespace ConstNotification
