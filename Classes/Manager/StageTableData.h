#pragma once
// One sub-stage of a sin's stage table: its ordinary enemy and boss, reward, story and pictures.

#include "Manager/BounusData.h"
#include "Manager/StageEnemyData.h"

struct StageTableData {
    int stage;
    int id;
    int storyId;  // -1: none
    int nextStoryStageId;
    int bgId;
    int fieldId;
    StageEnemyData enemy;
    StageEnemyData boss;
    BounusData bonus;

    StageTableData() : stage(0), id(0), storyId(0), nextStoryStageId(0), bgId(0), fieldId(0) {}
    StageTableData(int stage, int id, int storyId, int nextStoryStageId, int bgId, int fieldId, StageEnemyData enemy,
                   StageEnemyData boss, BounusData bonus)
        : stage(stage),
          id(id),
          storyId(storyId),
          nextStoryStageId(nextStoryStageId),
          bgId(bgId),
          fieldId(fieldId),
          enemy(std::move(enemy)),
          boss(std::move(boss)),
          bonus(bonus) {}
    StageTableData(const StageTableData&) = default;
    StageTableData(StageTableData&&) = default;
    StageTableData& operator=(const StageTableData&) = default;
    StageTableData& operator=(StageTableData&&) = default;
    ~StageTableData() = default;

    static StageTableData getNull() { return StageTableData(); }
    // The default record has stage 0; callers test this before hasStory().
    bool isNull() const { return stage == 0 && id == 0; }
    bool hasStory() const { return storyId != -1; }
};
