// The battle's state that is neither a currency nor a life: the effects of running
// skills (memory only), the attack boost, the idle-coin bank, the lost-boss flag,
// the present-box clock, the auto-attack switch, sub-stage bonus flags and the saved
// layout of the field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/Column.h"
#include "Manager/PlaySceneDataKey.h"
#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"
#include "base/Value.h"

// Attack multipliers of one running skill: for every attribute, and for red, blue
// and green attackers.
struct SkillAttackRateData {
    float all = 1.f;
    float red = 1.f;
    float blue = 1.f;
    float green = 1.f;

    SkillAttackRateData() = default;
    SkillAttackRateData(float a, float r, float b, float g) : all(a), red(r), blue(b), green(g) {}
    static SkillAttackRateData createAll(float x) { return {x, 1.f, 1.f, 1.f}; }
    static SkillAttackRateData createRed(float x) { return {1.f, x, 1.f, 1.f}; }
    static SkillAttackRateData createBlue(float x) { return {1.f, 1.f, x, 1.f}; }
    static SkillAttackRateData createGreen(float x) { return {1.f, 1.f, 1.f, x}; }
};

// Main thread only, no locks: the battle, the life lists, the background hook and the
// notification schedule (built on the main thread) call in there.
class PlaySceneDataManager : public Singleton<PlaySceneDataManager>, public pf::RefCounted {
public:
    PlaySceneDataManager();
    ~PlaySceneDataManager() override;

    // Clears every running skill effect.
    void setup();

    void addSkillAttackRate(int charaId, const std::string& effect);
    void removeSkillAttackRate(int charaId);
    float getSkillAttackRate(ConstEnum::Attribute attribute) const;
    bool setSkillAllSelfCharaId(int charaId);
    void resetSkillAllSelfCharaId();
    int getSkillAllSelfCharaId() const;
    void addSkillChargeRate(int charaId, const std::string& effect);
    void removeSkillChargeRate(int charaId);
    float getSkillChargeRate() const;
    void addSkillStopTime(int charaId);
    void removeSkillStopTime(int charaId);
    bool isSkillStopTime() const;
    void resetSkillUsing(int charaId);

    void startBoost();
    void stopBoost();
    bool usingBoost() const;
    int64_t getStartTimeBoost() const;
    int getRestBoostSecond() const;

    void saveLastPlayTime();
    int64_t getLastPlayTime() const;
    void resetLastPlayTime();
    int getCoinFromLastPlayTime() const;
    void addCoinFromLastPlayTime(int coins, int cap);
    void resetCoinFromLastPlayTime();
    int getRestSecondCoinMaxFromLastPlayTime() const;

    bool isLoseBoss() const;
    void setIsLoseBoss(bool lost);

    bool canShowPresentBoxTime();
    void saveLastShowPresentBoxTime();
    int64_t getLastShowPresentBoxTime();

    bool useSuicide() const;
    void setUseSuicide(bool on);
    bool toggleUseSuicide();

    bool alreadyGetSubStageBonus(int stageId, int subStageId) const;
    void setAlreadyGetSubStageBonus(int stageId, int subStageId);

    static std::string getFieldCharaIdKey(const Column& cell);
    void setFieldCharaIds(const pf::ValueDict& field);
    int getFieldCharaId(const Column& cell) const;

    static std::string getSaveDirPath(std::string dir, bool create);
    static std::string getSaveFilePath(std::string dir, std::string file, bool create);

private:
    std::map<std::string, SkillAttackRateData> _skillAttackRates;
    int _skillAllSelfCharaId = 0;
    std::map<std::string, float> _skillChargeRates;
    std::vector<int> _skillStopTimeCharaIds;
};
