#pragma once
// The daily missions: the downloaded mission templates, the player's mission list (a
// property list in the writable directory), the once-a-day issue and the counters.

#include <functional>
#include <string>
#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/MissionTableData.h"

namespace MissionNotification {
extern const std::string DidChangeComplate;  // "did_change_mission_complate"
}

class MissionTableDataManager : public MasterTable<MissionTableDataManager, MissionTableData> {
public:
    MissionTableDataManager();

    // Once per local day: drops yesterday's unfinished missions, keeps finished ones
    // that were not claimed, and issues the templates of the player's god level.
    void refresh() const;

    std::vector<MissionTableData> getDatas() const;
    int getIndex(const std::string& uuid) const;
    // Removes the mission, announces the change and answers the position it had, or
    // -1 when no mission has that uuid (the list is rewritten and announced anyway).
    int removeData(const std::string& uuid) const;

    std::vector<MissionTableData> getNewDatas() const;
    MissionTableData convert(const JsonRow& row) const;

    void incrementBoostCount() const;
    void incrementRouletteCount() const;
    void incrementChainCount(int chainLength) const;
    void incrementEnemyCount() const;
    void incrementSkillCount() const;
    void incrementShare() const;
    void addVivaneCount(int count) const;
    void incrementCurrentCount(const std::string& counter, int eventValue) const;
    void addCurrentCount(int amount, const std::string& counter, int eventValue) const;

    // The goal written in a mission key ("chain_5_3" → 3, "enemy_10" → 10, else 1).
    static int needCountFromKey(const std::string& key);
    static const JsonSchema& rowSchema();

private:
    std::string listPath() const;
    bool writeList(const std::vector<MissionTableData>& list) const;
};
