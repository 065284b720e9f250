// Where the player stands and what has been done once: the sin route and the sin
// being played, the position inside the stage and the furthest one reached, the
// enemy's saved hit points, and the one-time flags, counters and prompts.
#pragma once

#include <string>

#include "Core/ConstEnum.h"
#include "Manager/UserData.h"
#include "base/Value.h"
#include "bigint/BigInteger.h"

class PlayerProgress {
public:
    explicit PlayerProgress(UserData& data) : data_(data) {}

    void load();

    // --- sins ---
    ConstEnum::Tsumi currentTsumi() const;
    void setCurrentTsumi(ConstEnum::Tsumi tsumi);
    void setClearTsumi(ConstEnum::Tsumi tsumi);
    bool isClearTsumi(ConstEnum::Tsumi tsumi) const;
    // The sin's place on the route, added at the end when it is not there yet.
    int addRouteTsumi(ConstEnum::Tsumi tsumi);
    // The sin's place on the route, -1 when it is not on it.
    int routeTsumi(ConstEnum::Tsumi tsumi) const;
    pf::ValueList routeAllTsumi() const;

    // --- position ---
    int stageId() const { return data_.currentStageId; }
    int subStageId() const { return data_.currentSubStageId; }
    int enemyCountInStage() const { return data_.currentEnemyCountInStage; }
    void setStageId(int id);
    void setSubStageId(int id);
    void setEnemyCountInStage(int count);
    pf::BigInteger enemyHp() const;
    void setEnemyHp(const pf::BigInteger& hp);
    bool setMostReachStage(int stage, int subStage, int enemyCount);

    // --- flags, counters and prompts ---
    int rouletteLevel() const;
    void setRouletteLevel(int level);
    bool alreadyBuyItem(int shopId) const;
    void setAlreadyBuyItem(int shopId);
    bool alreadyLotGacha() const;
    void setAlreadyLotGacha();
    bool alreadyLotRareGachaTicket() const;
    void setAlreadyLotRareGachaTicket();
    bool needShowReview(int stage, int subStage, int enemyCount) const;
    bool alreadyReview() const;
    void setAlreadyReview();
    bool alreadyShowReview(int stage, int subStage) const;
    void setAlreadyShowReview(int stage, int subStage);
    bool needShowPush() const;
    void setAlreadyShowPush();
    int reincarnationCount() const;
    int incrementReincarnationCount();
    bool alreadyShowBossAppearModal(int stageId) const;
    void setAlreadyShowBossAppearModal(int stageId);
    bool isStorySkip() const;
    void setStorySkip(bool skip);
    // Made once per install and kept.
    std::string secretCode();

    // --- first run and the debug reset ---
    void setInitialized(bool done);
    bool isInitialized() const;

private:
    UserData& data_;
};
