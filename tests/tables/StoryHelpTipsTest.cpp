/*
 * Writes small story, help and tips tables into the writable directory and checks which rows the
 * managers hand back. The managers differ in how they treat a bad row: stories leave it out and go
 * on, while the help and tips lists end there. Read flags take another path, through the key-value
 * store, and have to outlive its reopening. TablesFixture also puts the shipped tables on the
 * search path, which is what the tips test falls back on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/HelpTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TipsTableDataManager.h"
#include "TablesFixture.h"
#include "files/Files.h"

namespace {

class StoryHelpTipsTest : public tables_fixture::TablesFixture {};

TEST_F(StoryHelpTipsTest, StoryLinesInFileOrder) {
    writeTable("s40", R"({"name":"神様","chara_id":2,"text":"はじめよう","is_left":1,"bg":3,"chara_animation_id":2},
                        {"name":"天使","chara_id":3,"text":"はい","is_left":2,"bg":3,"chara_animation_id":0},
                        {"name":"x","chara_id":3,"is_left":1},
                        {"text":"……"})");
    const std::vector<StoryData> lines = StoryDataManager::getInstance()->getStories(40);
    // Four rows go in and three come out: the one without a text is dropped, so the last row moves
    // up to index 2. That row has only a text and still counts, with StoryChara::None as its
    // speaker.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "神様");
    EXPECT_EQ(lines[0].chara, ConstEnum::StoryChara::God);
    EXPECT_TRUE(lines[0].isLeft);
    EXPECT_EQ(lines[0].bg, 3);
    EXPECT_EQ(lines[0].charaAnimationId, 2);
    EXPECT_FALSE(lines[1].isLeft) << "only 1 stands on the left";
    EXPECT_EQ(lines[2].text, "……");
    EXPECT_EQ(lines[2].chara, ConstEnum::StoryChara::None);

    EXPECT_TRUE(StoryDataManager::getInstance()->getStories(41).empty());
    // Here the file exists and parses, but "data" is an object instead of an array, which reads as
    // no lines.
    writeRaw("s42", "{\"data\":{}}");
    EXPECT_TRUE(StoryDataManager::getInstance()->getStories(42).empty());
}

TEST_F(StoryHelpTipsTest, ReadFlagsSurviveARestart) {
    StoryDataManager* stories = StoryDataManager::getInstance();
    EXPECT_FALSE(stories->alreadyReadStory(7));
    stories->setAlreadyReadStory(7);
    // Reopening the store drops what is held only in memory, so the flag must have been written
    // out by then.
    pf::KeyValueStore::instance().reopen();
    EXPECT_TRUE(stories->alreadyReadStory(7));
    EXPECT_FALSE(stories->alreadyReadStory(8));
    EXPECT_TRUE(pf::KeyValueStore::instance().getBool("already_read_story_7"));
}

TEST_F(StoryHelpTipsTest, HelpStopsAtTheFirstRowWithoutAnIntegerId) {
    writeTable("dth", R"({"id":1,"question":"Q1","answer":"A1"},
                        {"id":2,"question":"Q2","answer":"A2"},
                        {"id":"x","question":"Q?","answer":"A?"},
                        {"id":3,"question":"Q3","answer":"A3"})");
    const std::vector<HelpTableData> rows = HelpTableDataManager::getInstance()->getDatas();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].question, "Q2");
    // Only the list ends at the bad row. A lookup by id goes past it and still finds row 3.
    EXPECT_EQ(HelpTableDataManager::getInstance()->getData(3).answer, "A3");
    const HelpTableData none = HelpTableDataManager::getInstance()->getData(9);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.question, "");
    EXPECT_EQ(none.answer, "");
}

TEST_F(StoryHelpTipsTest, TipsPerPlaceInFileOrder) {
    writeTable("dtit", R"({"type":1,"text":"e1"},{"type":0,"text":"l1"},{"type":1,"text":"e2"},
                         {"type":"1","text":"after"},{"type":1,"text":"e3"})");
    using D = TipsTableDataManager::Display;
    // The string "1" is no integer type, so reading ends there: "after" and the valid "e3" behind
    // it are both lost.
    EXPECT_EQ(TipsTableDataManager::getInstance()->getDatas(D::Eden), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(TipsTableDataManager::getInstance()->getDatas(D::Lose), (std::vector<std::string>{"l1"}));
    // A damaged copy counts as missing: the shipped tips again.
    writeRaw("dtit", "not json");
    const std::vector<std::string> fromDamaged = TipsTableDataManager::getInstance()->getDatas(D::Eden);
    // Without this check, two empty lists would make the comparison below pass.
    EXPECT_FALSE(fromDamaged.empty());
    ASSERT_TRUE(pf::Files::instance().removeFile(pf::Files::instance().writablePath() + "dtit"));
    EXPECT_EQ(TipsTableDataManager::getInstance()->getDatas(D::Eden), fromDamaged);
}

}  // namespace
