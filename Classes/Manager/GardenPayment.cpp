/*
 * Prices garden purchases and takes the payment. A screen first asks quote, which compares the
 * holdings with the price and answers a refusal, a crystal top-up or neither; the text helpers
 * word that answer, and pay then takes the amounts and runs the purchase. Shortening a wait
 * follows the same path, from restSeconds through shorteningCrystals to payShortening. Both
 * payments hold a SaveStore batch open from the first deduction until the callback has run.
 */
#include "Manager/GardenPayment.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Core/Const.h"
#include "Core/ConstError.h"
#include "Core/UtilDate.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"

namespace GardenPayment {

namespace {

UserDataManager* player() {
    return UserDataManager::getInstance();
}

// Truncation toward zero of a float sum, as every share of the top-up is computed.
int truncated(float value) {
    // Written as a negated comparison so that NaN also gives 0. Casting a float beyond the int
    // range is undefined, hence the cap below.
    if (!(value > 0)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Fills one pattern of the system's own texts.
std::string formatted(const std::string& pattern, int value) {
    // Text beyond 255 bytes is cut off; snprintf still ends the buffer with a zero.
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), value);
    return buf;
}

std::string formatted(const char* pattern, const std::string& name, int value) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, name.c_str(), value);
    return buf;
}

}  // namespace

Quote quote(const Price& price) {
    Quote q;
    // Negative amounts go first: they would pass every holdings check below and look affordable.
    if (price.coin < 0 || price.apple < 0 || price.diamond < 0) {
        q.refusal = Refusal::BrokenPrice;
        return q;
    }
    UserDataManager* u = player();
    if (u->getHasDiamond() < price.diamond) {
        q.refusal = Refusal::Diamonds;
        return q;
    }
    const int coins = u->getHasCoin();
    const int apples = u->getHasApple();
    // The untouched quote has no refusal and 0 crystals, which is what paysAtOnce tests.
    if (coins >= price.coin && apples >= price.apple) return q;
    int crystals = 0;
    if (coins < price.coin) {
        // The cap matters only when coins are short; a player who already holds enough is not
        // stopped by it.
        if (GodLevelDataManager::getInstance()->getData(u->getGodLevel()).maxCoin < price.coin) {
            q.refusal = Refusal::CoinCap;
            return q;
        }
        q.coinsShort = price.coin - coins;
        crystals =
            truncated(static_cast<float>(crystals) + static_cast<float>(q.coinsShort) * Const::VALUE_CRYSTAL_TO_COIN);
    }
    if (apples < price.apple) {
        if (FridgeLevelDataManager::getInstance()->getData(u->getFridgeLevel()).storage < price.apple) {
            q.refusal = Refusal::Storehouse;
            // The coin step may already have filled this in, and a refused quote reports no
            // shortfall.
            q.coinsShort = 0;
            return q;
        }
        // Truncating after each share can lower the sum: shares of 1.6 and 0.7 give 1, then 1.7
        // cut to 1, where adding first would give 2.
        q.applesShort = price.apple - apples;
        crystals =
            truncated(static_cast<float>(crystals) + static_cast<float>(q.applesShort) * Const::VALUE_CRYSTAL_TO_APPLE);
    }
    // A tiny shortfall can truncate to 0 crystals, which paysAtOnce would take for a covered
    // price.
    q.crystals = std::max(crystals, 1);
    return q;
}

std::string refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::Diamonds:
            return ConstError::NOT_ENOUGH_DIAMOND;
        case Refusal::CoinCap:
            return ConstError::NOT_ENOUGH_COIN_BECOUSE_GOD_LEVEL;
        case Refusal::Storehouse:
            return ConstError::NOT_ENOUGH_APPLE_BECOUSE_FRIDGE_LEVEL;
        case Refusal::None:
        case Refusal::BrokenPrice:
            break;
    }
    return "";
}

std::string topUpQuestion(const Quote& q) {
    std::string message;
    if (q.coinsShort > 0) message += formatted("%sが%d", Const::COIN, q.coinsShort);
    if (q.applesShort > 0) {
        if (!message.empty()) message += "と";
        message += formatted("%sが%d個", Const::APPLE, q.applesShort);
    }
    message += "\n足りません";
    // The crystal name becomes part of the format pattern, so it must hold no percent sign.
    return message + formatted("\n\n不足分に%d" + Const::CRYSTAL + "を使用して\nレベルアップしますか？", q.crystals);
}

Paid pay(const Price& price, int crystals, const std::function<void()>& buy) {
    UserDataManager* u = player();
    if (price.coin < 0 || price.apple < 0 || price.diamond < 0 || crystals < 0 || u->getHasDiamond() < price.diamond) {
        pf::log(pf::LogLevel::Error, "garden",
                "refused a price that cannot be paid: coin " + std::to_string(price.coin) + ", apple " +
                    std::to_string(price.apple) + ", diamond " + std::to_string(price.diamond) + ", crystals " +
                    std::to_string(crystals));
        return Paid::Refused;
    }
    if (u->getHasCrystal() < crystals) return Paid::CrystalsShort;
    // Opened only after every check has passed, so the early returns leave no batch behind. buy
    // must run before the commit to be saved with the price.
    SaveStore::Batch batch;
    if (crystals > 0) u->useCrystal(crystals, true);
    u->useDiamond(price.diamond, true);
    u->useApple(price.apple);
    u->useCoin(price.coin, true);
    if (buy) buy();
    if (!batch.commit()) pf::log(pf::LogLevel::Error, "garden", "a payment was not saved");
    return Paid::Done;
}

int restSeconds(int64_t startTime, float duration) {
    // A start 100 seconds ahead of now is replaced by now, leaving the full duration.
    return UtilDate::getRestTime(std::min(startTime, SaveStore::now()), duration);
}

int shorteningCrystals(int restSeconds) {
    // At half a crystal per minute, 330 seconds are 5 whole minutes, 2.5 crystals, and so 2. With
    // 59 seconds left there are 0 minutes and the price is 1.
    const int minutes = truncated(static_cast<float>(restSeconds) / 60.0f);
    const float share = static_cast<float>(minutes) * Const::VALUE_CRYSTAL_TO_TIME;
    return share > 1.0f ? truncated(share) : 1;
}

std::string shorteningQuestion(int crystals) {
    return formatted("%d" + Const::CRYSTAL + "を使用して\n時間を短縮しますか？", crystals);
}

Paid payShortening(int crystals, const std::function<void()>& ends) {
    UserDataManager* u = player();
    if (crystals < 0) return Paid::Refused;
    if (u->getHasCrystal() < crystals) return Paid::CrystalsShort;
    SaveStore::Batch batch;
    // ends runs inside the batch, after the crystals are taken, so both changes go into the same
    // commit.
    u->useCrystal(crystals, true);
    if (ends) ends();
    if (!batch.commit()) pf::log(pf::LogLevel::Error, "garden", "a shortened wait was not saved");
    return Paid::Done;
}

}  // namespace GardenPayment
