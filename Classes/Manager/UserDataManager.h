// The owner of the player's saved progress: currencies and their caps, facility
// levels and construction timers, the sin route and the stage position, one-time
// flags, the owned lives with their records, and the deck. Every change is written
// and flushed before the call returns; currency, card, god-level, storehouse and
// skill-charge changes are announced by the events of UserDataNotification.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/CharaData.h"
#include "Manager/CharaRecordList.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataNotification.h"
#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"
#include "base/Value.h"
#include "bigint/BigInteger.h"

struct BounusData;

// The numbers read most often, cached from the store by reset().
struct UserData {
    int godLevel = 0;
    int farmLevel = 0;
    int fridgeLevel = 0;
    int trainerLevel = 0;
    int hasApple = 0;
    int hasCoin = 0;
    int hasDiamond = 0;
    int hasCrystal = 0;
    int hasBronzeTicket = 0;
    int hasSilverTicket = 0;
    int hasGoldTicket = 0;
    int currentStageId = 0;
    int currentSubStageId = 0;
    int currentEnemyCountInStage = 0;
    int hasGachaTicket = 0;
    int hasGachaRareTicket = 0;
    bool needPlayMovie = true;  // debug switch only; never saved
};

// Main thread only: there are no locks. The screens, the foreground and background
// hooks, the purchase listener and the notification schedule all call in on the
// main thread (the schedule is built there before it is handed to the device).
class UserDataManager : public Singleton<UserDataManager>, public pf::RefCounted {
public:
    UserDataManager();
    ~UserDataManager() override;

    // --- lifecycle ---
    // Once per process: the first-run set-up when needed, then reset().
    void setup();
    // Reloads the cache from the store and rebuilds the life records. No event.
    void reset();
    bool isSetup() const;
    bool isFirstInstall() const;
    // Runs fn at once when set up, else right after setup() has loaded the player
    // data (queued calls in the order they came). For work that must not write
    // over the saved values with the empty cache of before the set-up.
    void whenSetup(std::function<void()> fn);

    // --- facilities: apple trees (farm), storehouse (fridge), level-up machines (trainer) ---
    int getFarmLevel() const;
    void setFarmLevel(int level);
    void incrementFarmLevel();
    int getConstructionStatusFarm() const;
    bool isConstructionFarm() const;
    int64_t getStartTimeConstructionFarm() const;
    void setConstructionFarm();
    void setComplateConstructionFarm();
    void complateConstructionFarm();
    int getRestSecondComplateConstructionFarm() const;

    int getFridgeLevel() const;
    void setFridgeLevel(int level);  // also dispatches "did_change_fridge_level"
    void incrementFridgeLevel();
    int getConstructionStatusFridge() const;
    bool isConstructionFridge() const;
    int64_t getStartTimeConstructionFridge() const;
    void setConstructionFridge();
    void setComplateConstructionFridge();
    void complateConstructionFridge();
    int getRestSecondComplateConstructionFridge() const;

    int getTrainerLevel() const;
    void setTrainerLevel(int level);
    void incrementTrainerLevel();
    int getConstructionStatusTrainer() const;
    bool isConstructionTrainer() const;
    int64_t getStartTimeConstructionTrainer() const;
    void setConstructionTrainer();
    void setComplateConstructionTrainer();
    void complateConstructionTrainer();
    int getRestSecondComplateConstructionTrainer() const;

    int getGodLevel() const;

    // --- currencies ---
    // Apples: clamped to 0 ... the storehouse capacity; true when the capacity is reached.
    int getHasApple() const;
    bool setApple(int n);
    bool useApple(int n);
    bool addApple(int n);
    bool isMaxHasApple() const;
    // The storehouse capacity of the current level (0 when its row is missing).
    int getMaxApple() const;

    // Coins: clamped to 0 ... the coin cap of the god level; true while still below the cap.
    int getHasCoin() const;
    bool setCoin(int n, bool notify);
    bool useCoin(int n, bool notify);
    bool addCoin(int n, bool notify);
    // The coin cap of the current god level (0 when its row is missing).
    int getMaxCoin() const;

    int getHasDiamond() const;
    void setDiamond(int n, bool notify);
    void useDiamond(int n, bool notify);
    void addDiamond(int n, bool notify);

    int getHasCrystal() const;
    void setCrystal(int n, bool notify);
    void useCrystal(int n, bool notify);
    void addCrystal(int n, bool notify);

    // Cards: 3 bronze, 2 silver, any other kind gold.
    int getHasTicket(ConstEnum::CurrencyType type) const;
    void setTicket(ConstEnum::CurrencyType type, int n);
    void useTicket(ConstEnum::CurrencyType type, int n);
    void addTicket(ConstEnum::CurrencyType type, int n);

    // Medals: 0 normal, any other kind rare. No event.
    int getHasGachaTicket(ConstEnum::GachaTicketType type) const;
    void setGachaTicket(ConstEnum::GachaTicketType type, int n);
    void useGachaTicket(ConstEnum::GachaTicketType type, int n);
    void addGachaTicket(ConstEnum::GachaTicketType type, int n);

    // Grants one reward; a type outside 1 ... 8 grants nothing.
    void addBonus(ConstEnum::BounusItemType type, int n);
    // Grants one item that was paid for: as addBonus, except that coins are never
    // clipped by the cap (the cap mark shows as at the cap; earning stays capped).
    void addPurchasedItem(ConstEnum::BounusItemType type, int n);
    void addBonus(const BounusData& bonus);

    // --- sins and stage position ---
    ConstEnum::Tsumi getCurrentTsumi() const;
    void setCurrentTsumi(ConstEnum::Tsumi tsumi);
    void setClearTsumi(ConstEnum::Tsumi tsumi);
    bool isClearTsumi(ConstEnum::Tsumi tsumi) const;
    int addRouteTsumi(ConstEnum::Tsumi tsumi);
    int getRouteTsumi(ConstEnum::Tsumi tsumi) const;
    bool canPlayTsumi(ConstEnum::Tsumi tsumi) const;
    pf::ValueList getRouteAllTsumi() const;
    int getRouteTeumiCount() const;

    int getCurrentStageId() const;
    int getCurrentSubStageId() const;
    int getCurrentEnemyCountInStage() const;
    void setCurrentStageId(int id);
    void setCurrentSubStageId(int id);
    void setCurrentEnemyCountInStage(int count);
    void incrementCurrentStageId();
    void incrementCurrentSubStageId();
    void incrementCurrentEnemyCountInStage();
    pf::BigInteger getCurrentEnemyHp() const;
    void setCurrentEnemyHp(const pf::BigInteger& hp);
    // Records (stage, subStage, enemyCount) when it lies strictly beyond the saved
    // furthest position, compared in that order; true when recorded.
    bool setMostReachStage(int stage, int subStage, int enemyCount);

    // --- flags, counters and prompts ---
    int getRouletteLevel() const;
    void setRouletteLevel(int level);
    bool alreadyBuyItem(int shopId) const;
    void setAlreadyBuyItem(int shopId);
    bool alreadyLotGacha() const;
    void setAlreadyLotGacha();
    bool alreadyLotRareGachaTicket() const;
    void setAlreadyLotRareGachaTicket();
    bool needShowReview(int stage, int subStage, int enemyCount) const;
    bool getAlreadyReview() const;
    void setAlreadyReview();
    bool getAlreadyShowReview(int stage, int subStage) const;
    void setAlreadyShowReview(int stage, int subStage);
    bool needShowPush() const;
    void setAlreadyShowPusu();
    int getReincarnationCount() const;
    int incrementReincarnationCount();
    bool getAlreadyShowBossAppearModal(int stageId) const;
    void setAlreadyShowBossAppearModal(int stageId);
    bool isStorySkip() const;
    void setIsStorySkip(bool skip);
    std::string getSecretCode();

    // --- upkeep ---
    // Recomputes the god level from the total of life level-ups; true when it
    // changed. Dispatches "did_change_god_level" in every case.
    bool calcGodLevel();
    static std::string getSaveDirPath(std::string dir, bool create);
    static std::string getSaveFilePath(std::string dir, std::string file, bool create);

    // --- owned lives and deck ---
    pf::ValueList getHasCharaIdsFromGrade(ConstEnum::CharaGrade grade) const;
    pf::ValueList getHasCharaIds() const;
    enum class AddCharaResult { Added, AlreadyOwned, SaveFailed };
    // SaveFailed: the owned list could not be written; nothing changed.
    AddCharaResult addHasCharaId(int id, ConstEnum::CharaGrade grade);
    // Always Const::MAX_DECK_SIZE slots; a damaged deck is repaired and written back.
    pf::ValueList getDeck();
    // A slot outside 0 ... 4 is ignored.
    void setDeck(int slot, int id);
    void setDeck(const pf::ValueList& ids);
    CharaData getCharaData(int id) const;
    CharaData createCharaData(int id) const;

    // --- life levels and timers ---
    bool setCharaLevel(int id, int level);
    bool incrementCharaLevel(int id);
    bool decrementCharaLevel(int id);
    void setCharaAttackLevel(int id, int level);
    void incrementCharaAttackLevel(int id);
    void decrementCharaAttackLevel(int id);
    void startCharaLevelUp(int id);
    void complateCharaLevelUp(int id);
    void shorteningCharaLevel(int id, int64_t startTime);
    int getTotalCharaLevelUp() const;
    int getCharaSkillLevelFromCharaLevel(int id, int level) const;
    int getNeedSkillCharge(int id, int skillLevel) const;
    int calcCharaAttack(ConstEnum::CharaType type, int baseAttack, int charaLevel, int attackLevel,
                        ConstEnum::CharaGrade grade) const;

    // --- skill charge and use ---
    void setCharaSkillCharge(int id, int charge);
    void addCharaSkillCharge(int id, int n);
    void useCharaSkill(int id);
    void stopCharaSkill(int id);

    // --- sort orders of the life lists ---
    ConstEnum::Sort getSortType() const;
    ConstEnum::Sort nextSortType();
    pf::ValueList getCharaIds(ConstEnum::Sort sort);

    // --- debug ---
    bool needPlayMovie_debug() const;
    bool toggleNeedPlayMovie_debug();
    // Removes the player-state save folders under the writable directory, clears
    // "already_initialize", reloads and drops the set-up flag so that the next
    // setup() runs the first-run set-up again. Not compiled into release builds.
#ifndef ARDELANE_RELEASE
    void resetData_debug();
#endif

private:
    struct RowMemo;
    CharaData buildRecord(int id, RowMemo* memo) const;
    CharaData* findRecord(int id);
    const CharaData* findRecordConst(int id) const;
    void refreshDerived(CharaData& record) const;
    void firstInstall();
    std::vector<int> readDeckFile(bool* repaired) const;
    bool ownsLife(int id) const;
    void dropUnknownLives();

    bool _isSetup = false;
    UserData _data;
    CharaRecordList _charaDatas;
    std::vector<std::function<void()>> _afterSetup;
};
