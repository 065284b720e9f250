// A player in the battle: the game's real managers on the shipped tables (stage tables
// written per test, so enemies die in a few hits), the player's place and deck set through
// the managers, and the battle screen entered as the game enters it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/CharaNode.h"
#include "Battle/EnemyNode.h"
#include "Battle/PlayScene.h"
#include "Core/Const.h"
#include "Manager/Column.h"
#include "Manager/UserDataManager.h"
#include "base/Geometry.h"
#include "scene/Scene.h"
#include "support/PlatformFixture.h"

namespace battle_test {

// One row of a stage table; the last row of a table holds the sin's boss.
struct StageRow {
    int id = 1;
    int storyId = -1;
    int nextStory = -1;
    std::string hp = "5";
    int coin = 5;
    int item = 0;
    float rate = 0.f;
    std::string bossHp = "20";
    int bossCoin = 50;
    int bossItem = 0;
    float bossRate = 0.f;
    int bonusType = -1;
    int bonusValue = 0;
};
std::string stageRowJson(const StageRow& r);

class BattleTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stage's table (default: five rows of weak enemies, no stories, no bonus).
    void writeStage(int stage, const std::vector<StageRow>& rows);
    // Where the player stands: sin `tsumi` on the route (and current), stage, sub-stage, count.
    void place(int stage, int subStage, int count, int tsumi = 1);
    // The deck: slot 0 holds `id`, the others are empty; every cell of the saved layout holds
    // `fieldId` (0: an empty field).
    void deckOf(int id, int fieldId = 0);
    int firstLife() const;

    PlayScene* enter(int frames = 1);
    PlayScene* screen() const;
    static void steps(int n);
    static void seconds(double s);

    static void touch(int phase, int id, const pf::Point& world);
    static void tapAt(const pf::Point& world, int id = 1);
    // The middle of the life standing in the cell, in world space.
    pf::Point cellPoint(int row, int line) const;
    CharaNode* lifeAt(int row, int line) const;

    static int count(const std::string& channel, const std::string& text);
    static std::vector<std::string> texts(const std::string& channel);
    static int effects(const std::string& file);

    pf::Scene* scene_ = nullptr;
};

}  // namespace battle_test
