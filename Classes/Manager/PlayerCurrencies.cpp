/*
 * Holds nine amounts behind one rule table that gives each its save key, event, cap and cache
 * field in UserData. A change starts from the cached amount: add and use compute a target, set
 * clips it, and write puts it in the store and the cache before announcing it. addPaid goes
 * straight to write, so no cap touches it. Caps are looked up on each call from the levels cached
 * in UserData, so those levels and load must come before the first change.
 */
#include "Manager/PlayerCurrencies.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "Manager/PlayerSave.h"
#include "Manager/PlayerTables.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataNotification.h"
#include "base/Log.h"
#include "base/Trace.h"

using PlayerSave::kv;
using Announce = CurrencyRule::Announce;
using Cap = CurrencyRule::Cap;

namespace {

// The number of the enum value becomes part of the save key, here and in medalKey. Renumbering
// either enum would make saved amounts be looked for under other keys.
std::string ticketKey(ConstEnum::CurrencyType type) {
    return SaveStore::key(UserDataKey::HasTicket, static_cast<int>(type));
}

std::string medalKey(ConstEnum::GachaTicketType type) {
    return SaveStore::key(UserDataKey::HasGachaTicket, static_cast<int>(type));
}

// In the order of Currency. Built on first use: the keys are strings of other headers.
const CurrencyRule* rules() {
    // rule() indexes this table by the number of the Currency, so a row in the wrong place would
    // read and save another amount. The three tickets share one event, so its name alone does not
    // tell a listener which of them changed.
    static const CurrencyRule table[] = {
        {Currency::Apple, UserDataKey::HasApple, UserDataNotification::DidChangeHasApple, Announce::Always,
         Cap::Storehouse, false, &UserData::hasApple},
        {Currency::Coin, UserDataKey::HasCoin, UserDataNotification::DidChangeHasCoin, Announce::WhenAsked,
         Cap::GodLevel, true, &UserData::hasCoin},
        {Currency::Diamond, UserDataKey::HasDiamond, UserDataNotification::DidChangeHasDiamond, Announce::WhenAsked,
         Cap::None, false, &UserData::hasDiamond},
        {Currency::Crystal, UserDataKey::HasCrystal, UserDataNotification::DidChangeHasCrystal, Announce::WhenAsked,
         Cap::None, false, &UserData::hasCrystal},
        {Currency::BronzeTicket, ticketKey(ConstEnum::CurrencyType::Bronze), UserDataNotification::DidChangeHasTicket,
         Announce::Always, Cap::None, false, &UserData::hasBronzeTicket},
        {Currency::SilverTicket, ticketKey(ConstEnum::CurrencyType::Silver), UserDataNotification::DidChangeHasTicket,
         Announce::Always, Cap::None, false, &UserData::hasSilverTicket},
        {Currency::GoldTicket, ticketKey(ConstEnum::CurrencyType::Gold), UserDataNotification::DidChangeHasTicket,
         Announce::Always, Cap::None, false, &UserData::hasGoldTicket},
        {Currency::GachaTicket, medalKey(ConstEnum::GachaTicketType::Normal), "", Announce::Never, Cap::None, false,
         &UserData::hasGachaTicket},
        {Currency::GachaRareTicket, medalKey(ConstEnum::GachaTicketType::Rare), "", Announce::Never, Cap::None, false,
         &UserData::hasGachaRareTicket},
    };
    // This checks the number of rows, not their order, which has to be kept by hand.
    static_assert(std::size(table) == static_cast<size_t>(Currency::GachaRareTicket) + 1);
    return table;
}

// Relies on GachaRareTicket being the last enumerator; a currency added after it has to be named
// here and in the assert above.
constexpr size_t kCurrencies = static_cast<size_t>(Currency::GachaRareTicket) + 1;

// found keeps a missing table row apart from a row whose cap is 0, because set treats the two
// differently.
struct CapRow {
    bool found = false;
    int cap = 0;
};

// The level is read from UserData at each call, so a new storehouse or god level changes the cap
// at once with nothing to refresh here. Cap::None ends in the same result as a missing row, which
// is why set tests for it first.
CapRow capRow(Cap cap, const UserData& data) {
    switch (cap) {
        case Cap::Storehouse: {
            const auto row = PlayerTables::fridge(data.fridgeLevel);
            return {row.found, row.storage};
        }
        case Cap::GodLevel: {
            const auto row = PlayerTables::godLevel(data.godLevel);
            return {row.found, row.maxCoin};
        }
        case Cap::None:
            break;
    }
    return {};
}

// An amount the player holds is never below 0, as every setter keeps it: a negative one
// in the store is damage. It reads as 0, said once per key (the cache is reloaded at every
// return to the foreground, the store keeps the value until the amount changes).
int readAmount(const std::string& k) {
    const int v = kv().getInt(k, 0);
    if (v >= 0) {
        return v;
    }
    static std::set<std::string> reported;
    if (reported.insert(k).second) {
        pf::warn("save_value", k + " holds " + std::to_string(v) + ", read as 0");
    }
    return 0;
}

}  // namespace

const CurrencyRule& PlayerCurrencies::rule(Currency currency) {
    return rules()[static_cast<size_t>(currency)];
}

Currency PlayerCurrencies::of(ConstEnum::CurrencyType type) {
    switch (type) {
        case ConstEnum::CurrencyType::Bronze:
            return Currency::BronzeTicket;
        case ConstEnum::CurrencyType::Silver:
            return Currency::SilverTicket;
        default:
            return Currency::GoldTicket;
    }
}

Currency PlayerCurrencies::of(ConstEnum::GachaTicketType type) {
    return type == ConstEnum::GachaTicketType::Normal ? Currency::GachaTicket : Currency::GachaRareTicket;
}

// On false, out is left untouched, so the caller must look at the result before using it.
bool PlayerCurrencies::of(ConstEnum::BounusItemType type, Currency* out) {
    using T = ConstEnum::BounusItemType;
    switch (type) {
        case T::Coin:
            *out = Currency::Coin;
            return true;
        case T::Diamond:
            *out = Currency::Diamond;
            return true;
        case T::Crystal:
            *out = Currency::Crystal;
            return true;
        case T::BronzeTicket:
            *out = Currency::BronzeTicket;
            return true;
        case T::SilverTicket:
            *out = Currency::SilverTicket;
            return true;
        case T::GoldTicket:
            *out = Currency::GoldTicket;
            return true;
        case T::GachaTicket:
            *out = Currency::GachaTicket;
            return true;
        case T::GachaRareTicket:
            *out = Currency::GachaRareTicket;
            return true;
        default:
            return false;
    }
}

void PlayerCurrencies::load() {
    for (size_t i = 0; i < kCurrencies; ++i) {
        const CurrencyRule& r = rules()[i];
        // Only the cache is filled: nothing is clipped to a cap, written back or announced, so
        // coins bought above the cap survive a reload.
        data_.*r.cached = readAmount(r.key);
    }
}

int PlayerCurrencies::amount(Currency currency) const {
    return data_.*rule(currency).cached;
}

// Coins with a cap of 1000 and 1500 held: adding 200 asks for 1700, which is clipped to 1000 and
// then lifted to min(1700, 1500) = 1500. Using 200 asks for 1300 and gives min(1300, 1500) = 1300.
// Using 700 asks for 800, which is under the cap and stays 800.
PlayerCurrencies::Change PlayerCurrencies::set(Currency currency, int n, bool notify) {
    const CurrencyRule& r = rule(currency);
    const int current = data_.*r.cached;
    Change c;
    if (r.cap == Cap::None) {
        c.value = std::max(n, 0);
    } else {
        const CapRow row = capRow(r.cap, data_);
        c.capRowFound = row.found;
        if (!row.found) {
            // No cap row is no cap of 0: only the floor at 0 applies, and a gain is
            // held at the current amount until the row is back.
            c.cap = std::max(current, 0);
            // Holding 50, a gain of 30 gives clamp(80, 0, 50) = 50, while spending 20 still gives
            // 30.
            c.value = std::clamp(n, 0, c.cap);
        } else if (row.cap > 0) {
            // A row whose cap is 0 or less does not get here and leaves value and cap at their
            // initial 0.
            c.cap = row.cap;
            c.value = std::clamp(n, 0, c.cap);
        }
        if (r.keepsAboveCap && n > c.value && current > c.value) {
            c.value = std::min(n, current);
        }
    }
    // Written even when the value equals the old one, so an event can go out without a change in
    // the amount.
    write(r, c.value, notify);
    return c;
}

PlayerCurrencies::Change PlayerCurrencies::add(Currency currency, int n, bool notify) {
    // set clips the sum afterwards, so the real gain may be smaller than n; the caller learns it
    // from the returned value.
    return set(currency, SaveStore::saturatingAdd(amount(currency), n), notify);
}

PlayerCurrencies::Change PlayerCurrencies::use(Currency currency, int n, bool notify) {
    // Spending more than is held does not fail: with 30 held, using 50 asks for -20 and ends at 0.
    // A caller that must refuse such a purchase has to compare with amount first.
    return set(currency, SaveStore::saturatingSub(amount(currency), n), notify);
}

void PlayerCurrencies::addPaid(Currency currency, int n) {
    // The inner max turns a negative n into 0, so this call cannot take anything away.
    write(rule(currency), std::max(SaveStore::saturatingAdd(amount(currency), std::max(n, 0)), 0), true);
}

int PlayerCurrencies::cap(Currency currency) const {
    const CapRow row = capRow(rule(currency).cap, data_);
    // 0 stands for no cap, a missing row and a cap of 0 or less alike; the capRowFound of a Change
    // tells whether a row was there.
    return row.found ? std::max(row.cap, 0) : 0;
}

bool PlayerCurrencies::isAtCap(Currency currency) const {
    const CapRow row = capRow(rule(currency).cap, data_);
    // Tests for equality: 1500 bought coins over a cap of 1000 are above the cap, not at it, and
    // give false.
    return row.found && amount(currency) == std::max(row.cap, 0);
}

void PlayerCurrencies::write(const CurrencyRule& r, int value, bool notify) {
    // The announcement comes last, so a listener that asks for the amount while handling the event
    // finds the new value in both the store and the cache.
    kv().setInt(r.key, value);
    SaveStore::flush();
    data_.*r.cached = value;
    if (r.announce == Announce::Always || (r.announce == Announce::WhenAsked && notify)) {
        PlayerSave::announce(r.event);
    }
}
