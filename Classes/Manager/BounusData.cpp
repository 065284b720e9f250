/*
 * Builds the Japanese texts for a reward: the full "received" message and the bare item name. Both
 * switch on the kind and take the names from Const, so a new kind needs a case in each, or it
 * shows as an empty string.
 */
#include "Manager/BounusData.h"

#include <string>

#include "Core/Const.h"

std::string BounusData::getGetString() const {
    using T = ConstEnum::BounusItemType;
    // The amount is printed unchecked, so a value of 0 still yields a message.
    const std::string n = std::to_string(value);
    switch (type) {
        // Coins put the amount before the name; the other kinds put the name first, counting
        // diamonds and crystals with 個 and tickets with 枚.
        case T::Coin:
            return n + Const::COIN + "\n取得しました";
        case T::Diamond:
            return Const::DIAMOND + "を" + n + "個\n取得しました";
        case T::Crystal:
            return Const::CRYSTAL + "を" + n + "個\n取得しました";
        case T::BronzeTicket:
            return Const::BRONZE_TICKET + "を" + n + "枚\n取得しました";
        case T::SilverTicket:
            return Const::SILVER_TICKET + "を" + n + "枚\n取得しました";
        case T::GoldTicket:
            return Const::GOLD_TICKET + "を" + n + "枚\n取得しました";
        case T::GachaTicket:
            return Const::GACHA_TICKET + "を" + n + "枚\n取得しました";
        case T::GachaRareTicket:
            return Const::GACHA_RARE_TICKET + "を" + n + "枚\n取得しました";
        default:
            return "";
    }
}

std::string BounusData::itemName(ConstEnum::BounusItemType type) {
    using T = ConstEnum::BounusItemType;
    switch (type) {
        case T::Coin:
            return Const::COIN;
        case T::Diamond:
            return Const::DIAMOND;
        case T::Crystal:
            return Const::CRYSTAL;
        case T::BronzeTicket:
            return Const::BRONZE_TICKET;
        case T::SilverTicket:
            return Const::SILVER_TICKET;
        case T::GoldTicket:
            return Const::GOLD_TICKET;
        case T::GachaTicket:
            return Const::GACHA_TICKET;
        case T::GachaRareTicket:
            return Const::GACHA_RARE_TICKET;
        // Also reached by kind -1, the null reward.
        default:
            return "";
    }
}
