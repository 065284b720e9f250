/*
 * Applies the rules for the garden's machines by combining the slots of LevelUpDataManager with
 * the player's lives and the level tables. A slot goes from locked to empty when bought, to
 * working when a life goes in, to done if its wait is ended early, and back to empty when the
 * level-up is finished. Starting, finishing and buying test their conditions first and only then
 * write, inside a SaveStore::Batch. A failed commit is logged, and the call still returns the
 * result it would have given.
 */
#include "Manager/MachineRule.h"

#include <cstdio>

#include "Core/Const.h"
#include "Core/UtilDate.h"
#include "Core/UtilNumber.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"

namespace MachineRule {

namespace {

UserDataManager* player() {
    return UserDataManager::getInstance();
}

// printf-style filling of the system's own message patterns.
template <class... Args>
std::string fill(const char* pattern, Args... args) {
    // The first call only measures. For "%d" with 42 it returns 2, the buffer gets 3 characters to
    // fit the closing null, and the resize cuts it back to 2. The arguments go through C varargs,
    // so strings must be passed as c_str() and each type must match its place in the pattern.
    const int n = std::snprintf(nullptr, 0, pattern, args...);
    if (n <= 0) return "";
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, args...);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string digits(int n) {
    return UtilNumber::stringWithDigit(n);
}

}  // namespace

bool canPutIn(int slot, int charaId) {
    if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Empty) return false;
    const CharaData chara = player()->getCharaData(charaId);
    return !chara.isNull() && !chara.doingLevelUp;
}

// A separate question from canPutIn, and start does not ask it either. The cap itself is excluded:
// with a cap of 10, a life at level 9 passes and one at level 10 does not.
bool belowTrainerCap(int charaId) {
    const int maxLevel = TrainerLevelDataManager::getInstance()->getData(player()->getTrainerLevel()).maxCharaLevel;
    return player()->getCharaData(charaId).charaLevel < maxLevel;
}

GardenPayment::Price price(int charaLevel) {
    // The cost stands on the row of the level being left: going from 4 to 5 reads row 4.
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(charaLevel);
    return {0, row.requireLevelupApple, row.requireLevelupDiamond};
}

std::string confirmText(int charaId) {
    const CharaData chara = player()->getCharaData(charaId);
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(chara.charaLevel);
    // Only the level is raised by one; attack level and grade stay as they are, so the figure
    // shows the effect of this rise alone.
    const int attackAfter = player()->calcCharaAttack(static_cast<ConstEnum::CharaType>(chara.charaType), record.attack,
                                                      chara.charaLevel + 1, chara.attackLevel,
                                                      static_cast<ConstEnum::CharaGrade>(chara.grade));
    // The strings made by digits are temporaries that live until fill returns, which keeps their
    // c_str() pointers valid. Fractions of a second in the wait are cut off.
    return fill(
        "「%s」を\n%sに入れます\nよろしいですか？\n\n攻撃倍率 %d%% ➡︎ %d%%\n攻撃力 %s ➡︎ %s\n待ち時間 %s",
        record.name.c_str(), Const::TRAINER.c_str(), UtilNumber::timesHundred(row.weight),
        UtilNumber::timesHundred(row.levelupWeight), digits(chara.attack).c_str(), digits(attackAfter).c_str(),
        UtilDate::getRestTimeString(static_cast<int>(row.requireLevelupTime)).c_str());
}

bool start(int slot, int charaId) {
    if (!canPutIn(slot, charaId)) return false;
    // Opened before the slot's status, its life id and the player's record change, so that the
    // three are saved together.
    SaveStore::Batch batch;
    LevelUpDataManager::start(slot, charaId);
    if (!batch.commit()) pf::log(pf::LogLevel::Error, "garden", "machine " + std::to_string(slot) + " was not saved");
    return true;
}

// Not a pure query: after returning Emptied, a second call on the same slot returns No.
Finishable finishable(int slot) {
    const int status = LevelUpDataManager::getStatus(slot);
    if (status != LevelUpDataConst::Working && status != LevelUpDataConst::Done) return Finishable::No;
    const int charaId = LevelUpDataManager::getLevelUpChara(slot);
    if (!player()->getCharaData(charaId).isNull()) return Finishable::Yes;
    pf::log(
        pf::LogLevel::Error, "garden",
        "machine " + std::to_string(slot) + " held life " + std::to_string(charaId) + ", which is not owned: emptied");
    SaveStore::Batch batch;
    // Without this the slot would stay occupied, since canPutIn accepts only the Empty status.
    LevelUpDataManager::empty(slot);
    if (!batch.commit()) pf::log(pf::LogLevel::Error, "garden", "machine " + std::to_string(slot) + " was not saved");
    return Finishable::Emptied;
}

Wait wait(int slot) {
    if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Working) return {};
    const CharaData chara = player()->getCharaData(LevelUpDataManager::getLevelUpChara(slot));
    if (chara.isNull()) return {};
    // The start time comes from the life's record and the duration from the row of its present
    // level; the slot itself stores neither.
    return {chara.charaId, chara.startTimeLevelUp,
            CharaLevelDataManager::getInstance()->getData(chara.charaLevel).requireLevelupTime};
}

// Works once per wait, as the second call finds Done and returns false. It opens no batch of its
// own, so saving it together with a payment is up to the caller.
bool endWait(int slot) {
    if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Working) return false;
    LevelUpDataManager::setComplate(slot);
    return true;
}

// Does not look at the time left: a machine still working is finished just like a done one, so the
// caller decides when the wait is over.
Finish finish(int slot) {
    Finish out;
    // Also taken when finishable has just emptied the machine, so a result that is not done may
    // still follow a change.
    if (finishable(slot) != Finishable::Yes) return out;
    UserDataManager* u = player();
    const int charaId = LevelUpDataManager::getLevelUpChara(slot);
    // A copy from before the rise; its level picks the table row and its attack is the old figure
    // in the message.
    const CharaData before = u->getCharaData(charaId);
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    // The row of the level before the rise holds the multipliers and the skill it opens.
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(before.charaLevel);
    out.done = true;
    out.charaId = charaId;
    // Must be read before incrementCharaLevel, which can change the god level.
    out.godBefore = u->getGodLevel();

    CharaData after;
    {
        SaveStore::Batch batch;
        out.godChanged = u->incrementCharaLevel(charaId);
        // Read after the increment to get the new level and attack. For a life at level 4 this
        // holds level 5, while row stays that of level 4.
        after = u->getCharaData(charaId);
        u->complateCharaLevelUp(charaId);
        // This makes finishing happen once: a repeated call finds the slot empty and returns with
        // done false.
        LevelUpDataManager::empty(slot);
        if (!batch.commit())
            pf::log(pf::LogLevel::Error, "garden",
                    "the level-up of life " + std::to_string(charaId) + " was not saved");
    }
    out.lifeLevel = after.charaLevel;
    out.godAfter = u->getGodLevel();

    if (out.godChanged) {
        const GodLevelData god = GodLevelDataManager::getInstance()->getData(out.godAfter);
        out.messages.push_back(
            fill("最大所持%sが\n\n%s\n\nになりました！", Const::COIN.c_str(), digits(god.maxCoin).c_str()));
        // One pattern serves all three facilities; an open level of 0 means this god level opens
        // nothing there, and no message is added.
        const char* open = "%sレベルを\n\n%d\n\nまで上げられるようになりました！";
        if (god.openTrainerLevel > 0) out.messages.push_back(fill(open, Const::TRAINER.c_str(), god.openTrainerLevel));
        if (god.openFarmLevel > 0) out.messages.push_back(fill(open, Const::FARM.c_str(), god.openFarmLevel));
        if (god.openFridgeLevel > 0) out.messages.push_back(fill(open, Const::FRIDGE.c_str(), god.openFridgeLevel));
    }
    out.messages.push_back(fill(
        "「%s」の\n生命レベルがアップしました！\n\n攻撃倍率 %d%% ➡︎ %d%%\n攻撃力 %s ➡︎ %s",
        record.name.c_str(), UtilNumber::timesHundred(row.weight), UtilNumber::timesHundred(row.levelupWeight),
        digits(before.attack).c_str(), digits(after.attack).c_str()));
    // Tested outside the god-level block, since a skill can open without a new god level.
    if (row.openSkillLevel > 0)
        out.messages.push_back(
            fill("「%s」の\nスキルレベルが\n\n%d\n\nになりました！", record.name.c_str(), row.openSkillLevel));
    return out;
}

int slotPrice(int slot) {
    return TrainerTableDataManager::getInstance()->getPrice(slot);
}

// The checks run in the order price, lock, crystals, and nothing is written until they have
// passed. At a price of 100, holding 99 gives CrystalsShort and holding 100 buys the slot. A price
// of 0 is valid and costs nothing.
Bought buySlot(int slot) {
    const int price = slotPrice(slot);
    // Paying a negative price would give crystals.
    if (price < 0) {
        pf::log(pf::LogLevel::Error, "garden", "machine slot " + std::to_string(slot) + " has no price: not for sale");
        return Bought::NotForSale;
    }
    // A repeated purchase stops here, because the first one left the slot Empty, and no crystals
    // are taken.
    if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Lock) return Bought::NotLocked;
    UserDataManager* u = player();
    if (u->getHasCrystal() < price) return Bought::CrystalsShort;
    // Covers the payment and the unlocking, so that neither is saved without the other.
    SaveStore::Batch batch;
    u->useCrystal(price, true);
    // Emptying is the unlocking: the status goes from Lock to Empty, which canPutIn accepts.
    LevelUpDataManager::empty(slot);
    if (!batch.commit())
        pf::log(pf::LogLevel::Error, "garden", "machine slot " + std::to_string(slot) + " was not saved");
    return Bought::Done;
}

}  // namespace MachineRule
