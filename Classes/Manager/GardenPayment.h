// Paying in the garden: a price of coins, apples and diamonds, where coins and apples
// short may be covered by crystals at fixed rates and diamonds never; and a running wait
// ended early for crystals by its whole minutes left. The screens ask the player and
// show what these answer; the amounts, the refusals and the taking live here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace GardenPayment {

struct Price {
    int coin = 0;
    int apple = 0;
    int diamond = 0;
};

// Why a price cannot be paid at all (no crystals can help).
enum class Refusal {
    None,
    BrokenPrice,  // a negative amount: a broken table row must neither pay out nor take
    Diamonds,     // fewer diamonds held than asked
    CoinCap,      // coins short, and the god level's coin cap is below the price
    Storehouse,   // apples short, and the storehouse holds fewer than the price
};

// What paying the price asks of the player now, from the holdings and the caps.
struct Quote {
    Refusal refusal = Refusal::None;
    int coinsShort = 0;
    int applesShort = 0;
    int crystals = 0;  // for the shortfall; 0 when the holdings cover the price
    bool paysAtOnce() const { return refusal == Refusal::None && crystals == 0; }
};

// The checks run in the order diamonds, coin cap, storehouse; the coin share is truncated
// before the apple share is added, the sum truncated again and raised to at least one.
Quote quote(const Price& price);

// The error the screen shows for a refusal ("" for None and BrokenPrice, which is only
// logged).
std::string refusalText(Refusal refusal);

// The top-up question for a quote that needs crystals.
std::string topUpQuestion(const Quote& quote);

enum class Paid {
    Done,
    CrystalsShort,  // fewer crystals held than the top-up asks: nothing taken
    Refused,        // the price can no longer be paid (logged): nothing taken
};

// Takes the crystals (when any), then the diamonds, the apples and the coins, each with
// its change event, and runs buy, all in one store transaction: the price is never saved
// without what it bought. Coins and apples short were covered by the crystals and end at
// 0. The holdings are checked again here, at the moment of paying.
Paid pay(const Price& price, int crystals, const std::function<void()>& buy);

// Whole seconds left of a wait that began at startTime and lasts duration seconds; a start
// after now (the clock was turned back) counts as now, so never more than the whole wait.
int restSeconds(int64_t startTime, float duration);

// Crystals to end a wait with that many seconds left: half a crystal per whole minute,
// truncated, and at least one.
int shorteningCrystals(int restSeconds);
std::string shorteningQuestion(int crystals);

// Takes the crystals and runs ends (which ends the wait) in one store transaction.
// CrystalsShort takes nothing and runs nothing.
Paid payShortening(int crystals, const std::function<void()>& ends);

}  // namespace GardenPayment
