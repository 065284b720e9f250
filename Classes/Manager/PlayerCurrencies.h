// The amounts the player holds, as one table: for each its save key, the event
// that announces a change and when it is sent, and the rule of its cap. Every
// amount is kept at 0 or more; apples are capped by the storehouse, coins by the
// god level. The cache in UserData always equals the store.
#pragma once

#include <string>

#include "Core/ConstEnum.h"
#include "Manager/UserData.h"

enum class Currency {
    Apple,
    Coin,
    Diamond,
    Crystal,
    BronzeTicket,
    SilverTicket,
    GoldTicket,
    GachaTicket,
    GachaRareTicket
};

struct CurrencyRule {
    enum class Announce {
        Always,     // every change
        WhenAsked,  // only when the caller's notify argument is true
        Never,
    };
    enum class Cap {
        None,
        Storehouse,  // the storage of the storehouse level
        GodLevel,    // the coin cap of the god level
    };
    Currency currency;
    std::string key;
    std::string event;
    Announce announce;
    Cap cap;
    // Bought coins above the cap are the player's: earning adds nothing to them,
    // spending takes from them, but the cap never cuts them.
    bool keepsAboveCap;
    int UserData::*cached;
};

class PlayerCurrencies {
public:
    explicit PlayerCurrencies(UserData& data) : data_(data) {}

    static const CurrencyRule& rule(Currency currency);
    // Cards: 3 bronze, 2 silver, any other kind gold. Medals: 0 normal, any other rare.
    static Currency of(ConstEnum::CurrencyType type);
    static Currency of(ConstEnum::GachaTicketType type);
    // False for a reward kind that is no amount (outside 1 ... 8).
    static bool of(ConstEnum::BounusItemType type, Currency* out);

    // What a change came to: the amount saved and the cap it met. Without a cap
    // row the cap is the amount held before (a missing row must not lower it).
    struct Change {
        int value = 0;
        int cap = 0;
        bool capRowFound = false;
    };

    // Reads every amount from the store; a negative one is damage and reads as 0.
    void load();
    int amount(Currency currency) const;
    Change set(Currency currency, int n, bool notify);
    Change add(Currency currency, int n, bool notify);
    Change use(Currency currency, int n, bool notify);
    // A paid amount: never clipped by the cap, always announced.
    void addPaid(Currency currency, int n);
    // The cap of the current level; 0 when its row is missing or the amount has none.
    int cap(Currency currency) const;
    // True when a capped amount stands at its cap (never without a cap row).
    bool isAtCap(Currency currency) const;

private:
    void write(const CurrencyRule& rule, int value, bool notify);

    UserData& data_;
};
