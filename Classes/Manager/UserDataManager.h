// The owner of the player's saved progress: currencies and their caps, facility
// levels and construction timers, the sin route and the stage position, one-time
// flags, the owned lives with their records, and the deck. Every change is saved
// by the rule of SaveStore::flush; currency, card, god-level, storehouse and
// skill-charge changes are announced by the events of UserDataNotification.
//
// A facade over four parts that share one cache (UserData): the currencies
// (PlayerCurrencies), the facilities (PlayerFacilities), the lives and the deck
// (PlayerLives), and the progress and flags (PlayerProgress). The methods below
// are the names the screens know, each a forward to its part.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/CharaData.h"
#include "Manager/PlayerCurrencies.h"
#include "Manager/PlayerFacilities.h"
#include "Manager/PlayerLives.h"
#include "Manager/PlayerProgress.h"
#include "Manager/UserData.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataNotification.h"
#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"
#include "base/Value.h"
#include "bigint/BigInteger.h"

struct BounusData;

// Main thread only: there are no locks. The screens, the foreground and background
// hooks, the purchase listener and the notification schedule all call in on the
// main thread (the schedule is built there before it is handed to the device).
class UserDataManager : public Singleton<UserDataManager>, public pf::RefCounted {
public:
    UserDataManager();
    ~UserDataManager() override;

    // --- the parts ---
    PlayerCurrencies& currencies() { return _currencies; }
    const PlayerCurrencies& currencies() const { return _currencies; }
    PlayerFacilities& facilities() { return _facilities; }
    const PlayerFacilities& facilities() const { return _facilities; }
    PlayerLives& lives() { return _lives; }
    const PlayerLives& lives() const { return _lives; }
    PlayerProgress& progress() { return _progress; }
    const PlayerProgress& progress() const { return _progress; }

    // --- lifecycle ---
    // Once per process: the first-run set-up when needed, then reset().
    void setup();
    // Reloads the cache from the store and rebuilds the life records. No event.
    void reset();
    bool isSetup() const { return _isSetup; }
    bool isFirstInstall() const { return !_progress.isInitialized(); }
    // Runs fn at once when set up, else right after setup() has loaded the player
    // data (queued calls in the order they came). For work that must not write
    // over the saved values with the empty cache of before the set-up.
    void whenSetup(std::function<void()> fn);

    // --- facilities: apple trees (farm), storehouse (fridge), level-up machines (trainer) ---
    int getFarmLevel() const { return _facilities.level(Facility::Farm); }
    void setFarmLevel(int level) { _facilities.setLevel(Facility::Farm, level); }
    void incrementFarmLevel() { _facilities.incrementLevel(Facility::Farm); }
    int getConstructionStatusFarm() const { return _facilities.status(Facility::Farm); }
    bool isConstructionFarm() const { return _facilities.isConstruction(Facility::Farm); }
    int64_t getStartTimeConstructionFarm() const { return _facilities.startTime(Facility::Farm); }
    void setConstructionFarm() { _facilities.startConstruction(Facility::Farm); }
    void setComplateConstructionFarm() { _facilities.markBuilt(Facility::Farm); }
    void complateConstructionFarm() { _facilities.finishConstruction(Facility::Farm); }
    int getRestSecondComplateConstructionFarm() const { return _facilities.restSeconds(Facility::Farm); }

    int getFridgeLevel() const { return _facilities.level(Facility::Fridge); }
    // Also dispatches "did_change_fridge_level".
    void setFridgeLevel(int level) { _facilities.setLevel(Facility::Fridge, level); }
    void incrementFridgeLevel() { _facilities.incrementLevel(Facility::Fridge); }
    int getConstructionStatusFridge() const { return _facilities.status(Facility::Fridge); }
    bool isConstructionFridge() const { return _facilities.isConstruction(Facility::Fridge); }
    int64_t getStartTimeConstructionFridge() const { return _facilities.startTime(Facility::Fridge); }
    void setConstructionFridge() { _facilities.startConstruction(Facility::Fridge); }
    void setComplateConstructionFridge() { _facilities.markBuilt(Facility::Fridge); }
    void complateConstructionFridge() { _facilities.finishConstruction(Facility::Fridge); }
    int getRestSecondComplateConstructionFridge() const { return _facilities.restSeconds(Facility::Fridge); }

    int getTrainerLevel() const { return _facilities.level(Facility::Trainer); }
    void setTrainerLevel(int level) { _facilities.setLevel(Facility::Trainer, level); }
    void incrementTrainerLevel() { _facilities.incrementLevel(Facility::Trainer); }
    int getConstructionStatusTrainer() const { return _facilities.status(Facility::Trainer); }
    bool isConstructionTrainer() const { return _facilities.isConstruction(Facility::Trainer); }
    int64_t getStartTimeConstructionTrainer() const { return _facilities.startTime(Facility::Trainer); }
    void setConstructionTrainer() { _facilities.startConstruction(Facility::Trainer); }
    void setComplateConstructionTrainer() { _facilities.markBuilt(Facility::Trainer); }
    void complateConstructionTrainer() { _facilities.finishConstruction(Facility::Trainer); }
    int getRestSecondComplateConstructionTrainer() const { return _facilities.restSeconds(Facility::Trainer); }

    int getGodLevel() const { return _lives.godLevel(); }

    // --- currencies ---
    // Apples: clamped to 0 ... the storehouse capacity; true when the capacity is reached.
    int getHasApple() const { return _currencies.amount(Currency::Apple); }
    bool setApple(int n) { return reachesCap(_currencies.set(Currency::Apple, n, true)); }
    bool useApple(int n) { return reachesCap(_currencies.use(Currency::Apple, n, true)); }
    bool addApple(int n) { return reachesCap(_currencies.add(Currency::Apple, n, true)); }
    bool isMaxHasApple() const { return _currencies.isAtCap(Currency::Apple); }
    // The storehouse capacity of the current level (0 when its row is missing).
    int getMaxApple() const { return _currencies.cap(Currency::Apple); }

    // Coins: clamped to 0 ... the coin cap of the god level; true while still below the cap.
    int getHasCoin() const { return _currencies.amount(Currency::Coin); }
    bool setCoin(int n, bool notify) { return staysBelowCap(_currencies.set(Currency::Coin, n, notify)); }
    bool useCoin(int n, bool notify) { return staysBelowCap(_currencies.use(Currency::Coin, n, notify)); }
    bool addCoin(int n, bool notify) { return staysBelowCap(_currencies.add(Currency::Coin, n, notify)); }
    // The coin cap of the current god level (0 when its row is missing).
    int getMaxCoin() const { return _currencies.cap(Currency::Coin); }

    int getHasDiamond() const { return _currencies.amount(Currency::Diamond); }
    void setDiamond(int n, bool notify) { _currencies.set(Currency::Diamond, n, notify); }
    void useDiamond(int n, bool notify) { _currencies.use(Currency::Diamond, n, notify); }
    void addDiamond(int n, bool notify) { _currencies.add(Currency::Diamond, n, notify); }

    int getHasCrystal() const { return _currencies.amount(Currency::Crystal); }
    void setCrystal(int n, bool notify) { _currencies.set(Currency::Crystal, n, notify); }
    void useCrystal(int n, bool notify) { _currencies.use(Currency::Crystal, n, notify); }
    void addCrystal(int n, bool notify) { _currencies.add(Currency::Crystal, n, notify); }

    // Cards: 3 bronze, 2 silver, any other kind gold.
    int getHasTicket(ConstEnum::CurrencyType type) const { return _currencies.amount(PlayerCurrencies::of(type)); }
    void setTicket(ConstEnum::CurrencyType type, int n) { _currencies.set(PlayerCurrencies::of(type), n, true); }
    void useTicket(ConstEnum::CurrencyType type, int n) { _currencies.use(PlayerCurrencies::of(type), n, true); }
    void addTicket(ConstEnum::CurrencyType type, int n) { _currencies.add(PlayerCurrencies::of(type), n, true); }

    // Medals: 0 normal, any other kind rare. No event.
    int getHasGachaTicket(ConstEnum::GachaTicketType type) const {
        return _currencies.amount(PlayerCurrencies::of(type));
    }
    void setGachaTicket(ConstEnum::GachaTicketType type, int n) {
        _currencies.set(PlayerCurrencies::of(type), n, false);
    }
    void useGachaTicket(ConstEnum::GachaTicketType type, int n) {
        _currencies.use(PlayerCurrencies::of(type), n, false);
    }
    void addGachaTicket(ConstEnum::GachaTicketType type, int n) {
        _currencies.add(PlayerCurrencies::of(type), n, false);
    }

    // Grants one reward; a type outside 1 ... 8 grants nothing.
    void addBonus(ConstEnum::BounusItemType type, int n);
    // Grants one item that was paid for: as addBonus, except that coins are never
    // clipped by the cap (the cap mark shows as at the cap; earning stays capped).
    void addPurchasedItem(ConstEnum::BounusItemType type, int n);
    void addBonus(const BounusData& bonus);

    // --- sins and stage position ---
    ConstEnum::Tsumi getCurrentTsumi() const { return _progress.currentTsumi(); }
    void setCurrentTsumi(ConstEnum::Tsumi tsumi) { _progress.setCurrentTsumi(tsumi); }
    void setClearTsumi(ConstEnum::Tsumi tsumi) { _progress.setClearTsumi(tsumi); }
    bool isClearTsumi(ConstEnum::Tsumi tsumi) const { return _progress.isClearTsumi(tsumi); }
    int addRouteTsumi(ConstEnum::Tsumi tsumi) { return _progress.addRouteTsumi(tsumi); }
    int getRouteTsumi(ConstEnum::Tsumi tsumi) const { return _progress.routeTsumi(tsumi); }
    bool canPlayTsumi(ConstEnum::Tsumi tsumi) const { return _progress.routeTsumi(tsumi) >= 0; }
    pf::ValueList getRouteAllTsumi() const { return _progress.routeAllTsumi(); }
    int getRouteTeumiCount() const { return static_cast<int>(_progress.routeAllTsumi().size()); }

    int getCurrentStageId() const { return _progress.stageId(); }
    int getCurrentSubStageId() const { return _progress.subStageId(); }
    int getCurrentEnemyCountInStage() const { return _progress.enemyCountInStage(); }
    void setCurrentStageId(int id) { _progress.setStageId(id); }
    void setCurrentSubStageId(int id) { _progress.setSubStageId(id); }
    void setCurrentEnemyCountInStage(int count) { _progress.setEnemyCountInStage(count); }
    // The cache always equals the saved value once set up, so the increments work on it
    // and need no store read.
    void incrementCurrentStageId() { _progress.setStageId(increment(_progress.stageId())); }
    void incrementCurrentSubStageId() { _progress.setSubStageId(increment(_progress.subStageId())); }
    void incrementCurrentEnemyCountInStage() {
        _progress.setEnemyCountInStage(increment(_progress.enemyCountInStage()));
    }
    pf::BigInteger getCurrentEnemyHp() const { return _progress.enemyHp(); }
    void setCurrentEnemyHp(const pf::BigInteger& hp) { _progress.setEnemyHp(hp); }
    // Records (stage, subStage, enemyCount) when it lies strictly beyond the saved
    // furthest position, compared in that order; true when recorded.
    bool setMostReachStage(int stage, int subStage, int enemyCount) {
        return _progress.setMostReachStage(stage, subStage, enemyCount);
    }

    // --- flags, counters and prompts ---
    int getRouletteLevel() const { return _progress.rouletteLevel(); }
    void setRouletteLevel(int level) { _progress.setRouletteLevel(level); }
    bool alreadyBuyItem(int shopId) const { return _progress.alreadyBuyItem(shopId); }
    void setAlreadyBuyItem(int shopId) { _progress.setAlreadyBuyItem(shopId); }
    bool alreadyLotGacha() const { return _progress.alreadyLotGacha(); }
    void setAlreadyLotGacha() { _progress.setAlreadyLotGacha(); }
    bool alreadyLotRareGachaTicket() const { return _progress.alreadyLotRareGachaTicket(); }
    void setAlreadyLotRareGachaTicket() { _progress.setAlreadyLotRareGachaTicket(); }
    bool needShowReview(int stage, int subStage, int enemyCount) const {
        return _progress.needShowReview(stage, subStage, enemyCount);
    }
    bool getAlreadyReview() const { return _progress.alreadyReview(); }
    void setAlreadyReview() { _progress.setAlreadyReview(); }
    bool getAlreadyShowReview(int stage, int subStage) const { return _progress.alreadyShowReview(stage, subStage); }
    void setAlreadyShowReview(int stage, int subStage) { _progress.setAlreadyShowReview(stage, subStage); }
    bool needShowPush() const { return _progress.needShowPush(); }
    void setAlreadyShowPusu() { _progress.setAlreadyShowPush(); }
    int getReincarnationCount() const { return _progress.reincarnationCount(); }
    int incrementReincarnationCount() { return _progress.incrementReincarnationCount(); }
    bool getAlreadyShowBossAppearModal(int stageId) const { return _progress.alreadyShowBossAppearModal(stageId); }
    void setAlreadyShowBossAppearModal(int stageId) { _progress.setAlreadyShowBossAppearModal(stageId); }
    bool isStorySkip() const { return _progress.isStorySkip(); }
    void setIsStorySkip(bool skip) { _progress.setStorySkip(skip); }
    std::string getSecretCode() { return _progress.secretCode(); }

    // --- upkeep ---
    // Recomputes the god level from the total of life level-ups; true when it
    // changed. Dispatches "did_change_god_level" in every case.
    bool calcGodLevel() { return _lives.calcGodLevel(); }
    static std::string getSaveDirPath(std::string dir, bool create);
    static std::string getSaveFilePath(std::string dir, std::string file, bool create);

    // --- owned lives and deck ---
    pf::ValueList getHasCharaIdsFromGrade(ConstEnum::CharaGrade grade) const {
        return _lives.getHasCharaIdsFromGrade(grade);
    }
    pf::ValueList getHasCharaIds() const { return _lives.getHasCharaIds(); }
    using AddCharaResult = PlayerLives::AddCharaResult;
    // SaveFailed: the owned list could not be written; nothing changed.
    AddCharaResult addHasCharaId(int id, ConstEnum::CharaGrade grade) { return _lives.addHasCharaId(id, grade); }
    // Always Const::MAX_DECK_SIZE slots; a damaged deck is repaired and written back.
    pf::ValueList getDeck() { return _lives.getDeck(); }
    // A slot outside 0 ... 4 is ignored.
    void setDeck(int slot, int id) { _lives.setDeck(slot, id); }
    void setDeck(const pf::ValueList& ids) { _lives.setDeck(ids); }
    CharaData getCharaData(int id) const { return _lives.getCharaData(id); }
    CharaData createCharaData(int id) const { return _lives.createCharaData(id); }

    // --- life levels and timers ---
    bool setCharaLevel(int id, int level) { return _lives.setCharaLevel(id, level); }
    bool incrementCharaLevel(int id) { return _lives.incrementCharaLevel(id); }
    bool decrementCharaLevel(int id) { return _lives.decrementCharaLevel(id); }
    void setCharaAttackLevel(int id, int level) { _lives.setCharaAttackLevel(id, level); }
    void incrementCharaAttackLevel(int id) { _lives.incrementCharaAttackLevel(id); }
    void decrementCharaAttackLevel(int id) { _lives.decrementCharaAttackLevel(id); }
    void startCharaLevelUp(int id) { _lives.startCharaLevelUp(id); }
    void complateCharaLevelUp(int id) { _lives.complateCharaLevelUp(id); }
    void shorteningCharaLevel(int id, int64_t startTime) { _lives.shorteningCharaLevel(id, startTime); }
    int getTotalCharaLevelUp() const { return _lives.getTotalCharaLevelUp(); }
    int getCharaSkillLevelFromCharaLevel(int id, int level) const {
        return _lives.getCharaSkillLevelFromCharaLevel(id, level);
    }
    int getNeedSkillCharge(int id, int skillLevel) const { return _lives.getNeedSkillCharge(id, skillLevel); }
    int calcCharaAttack(ConstEnum::CharaType type, int baseAttack, int charaLevel, int attackLevel,
                        ConstEnum::CharaGrade grade) const {
        return _lives.calcCharaAttack(type, baseAttack, charaLevel, attackLevel, grade);
    }

    // --- skill charge and use ---
    void setCharaSkillCharge(int id, int charge) { _lives.setCharaSkillCharge(id, charge); }
    void addCharaSkillCharge(int id, int n) { _lives.addCharaSkillCharge(id, n); }
    void useCharaSkill(int id) { _lives.useCharaSkill(id); }
    void stopCharaSkill(int id) { _lives.stopCharaSkill(id); }

    // --- sort orders of the life lists ---
    ConstEnum::Sort getSortType() const { return _lives.getSortType(); }
    ConstEnum::Sort nextSortType() { return _lives.nextSortType(); }
    pf::ValueList getCharaIds(ConstEnum::Sort sort) { return _lives.getCharaIds(sort); }

    // --- debug ---
    bool needPlayMovie_debug() const { return _data.needPlayMovie; }
    bool toggleNeedPlayMovie_debug();
    // Removes the player-state save folders under the writable directory, clears
    // "already_initialize", reloads and drops the set-up flag so that the next
    // setup() runs the first-run set-up again. Not compiled into release builds.
#ifndef ARDELANE_RELEASE
    void resetData_debug();
#endif

private:
    // What the apple setters answer: the storehouse is full (never without its row).
    static bool reachesCap(const PlayerCurrencies::Change& c) {
        return c.capRowFound && c.value == c.cap;
    }
    // What the coin setters answer: there is still room below the cap.
    static bool staysBelowCap(const PlayerCurrencies::Change& c) {
        return c.value < c.cap;
    }
    static int increment(int n);
    void firstInstall();

    bool _isSetup = false;
    UserData _data;
    PlayerCurrencies _currencies{_data};
    PlayerFacilities _facilities{_data};
    PlayerLives _lives{_data, _isSetup};
    PlayerProgress _progress{_data};
    std::vector<std::function<void()>> _afterSetup;
};
