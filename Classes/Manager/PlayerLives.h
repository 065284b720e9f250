// The owned lives and the deck: the owned lists per grade and the deck (files of
// the save folder), one in-memory record per owned life with its saved levels,
// timers and skill charge, the sort orders of the life lists, and the god level
// that the sum of life levels decides.
#pragma once

#include <cstdint>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/CharaData.h"
#include "Manager/CharaRecordList.h"
#include "Manager/UserData.h"
#include "base/Value.h"

class PlayerLives {
public:
    // setUp: whether the player data has been loaded; before that ownership is
    // asked of the owned lists, after it of the records.
    PlayerLives(UserData& data, const bool& setUp) : data_(data), setUp_(setUp) {}

    // Rebuilds one record per owned life (dropping lives the character table does
    // not know from the owned lists) and reads the god level.
    void load();
    void clearRecords();

    pf::ValueList getHasCharaIdsFromGrade(ConstEnum::CharaGrade grade) const;
    pf::ValueList getHasCharaIds() const;
    enum class AddCharaResult { Added, AlreadyOwned, SaveFailed };
    AddCharaResult addHasCharaId(int id, ConstEnum::CharaGrade grade);
    pf::ValueList getDeck();
    void setDeck(int slot, int id);
    void setDeck(const pf::ValueList& ids);
    CharaData getCharaData(int id) const;
    CharaData createCharaData(int id) const;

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

    void setCharaSkillCharge(int id, int charge);
    void addCharaSkillCharge(int id, int n);
    void useCharaSkill(int id);
    void stopCharaSkill(int id);

    ConstEnum::Sort getSortType() const;
    ConstEnum::Sort nextSortType();
    pf::ValueList getCharaIds(ConstEnum::Sort sort);

    int godLevel() const { return data_.godLevel; }
    // Recomputes the god level from the total of life level-ups; true when it
    // changed. Announces the god level in every case.
    bool calcGodLevel();

private:
    struct RowMemo;
    CharaData buildRecord(int id, RowMemo* memo) const;
    CharaData* findRecord(int id);
    const CharaData* findRecordConst(int id) const;
    void refreshDerived(CharaData& record) const;
    std::vector<int> readDeckFile(bool* repaired) const;
    bool ownsLife(int id) const;
    void dropUnknownLives();

    UserData& data_;
    const bool& setUp_;
    CharaRecordList records_;
};
