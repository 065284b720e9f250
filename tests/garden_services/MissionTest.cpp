// The daily missions: how each row is drawn from its mission, claiming (once, from the saved
// list), and the share button whose count arrives on a later frame.
#include <string>
#include <vector>

#include "Garden/MissionModalLayer.h"
#include "GardenServicesFixture.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/RefCounted.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

// One mission in the short form the tests write it in; save() turns it into the saved form. The
// count a mission needs is no field here, because save() derives it from the key. Four values make
// a complete mission, as type and value have defaults.
struct Mission {
    const char* uuid;
    const char* key;
    const char* title;
    int current;
    int type = 2;  // diamonds: no cap gets in the way of counting them
    int value = 5;
};

// Tests call save() before open(), because the dialog draws its rows from the saved list. Later
// checks read either the rows, through row(), textAt() and visible(), or the list itself through
// the manager, so a test can tell a change on screen from a change in the data.
class MissionTest : public GardenServicesTest {
protected:
    // Replaces the whole saved list, so a second call also drops missions, and an empty vector
    // leaves an empty list. Tests use this to change the data while a dialog is open.
    static void save(const std::vector<Mission>& missions) {
        // Every mission is dated today by the platform clock. The fields are taken as std::tm
        // holds them: tm_year counts from 1900 and tm_mon from 0, so January 2024 becomes 124 and
        // 0.
        const std::tm now = pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
        pf::ValueList list;
        for (const Mission& m : missions) {
            MissionTableData d(static_cast<ConstEnum::BounusItemType>(m.type), m.uuid, m.title, m.key, m.value,
                               MissionTableDataManager::needCountFromKey(m.key));
            d.currentCount = m.current;
            d.year = now.tm_year;
            d.month = now.tm_mon;
            d.day = now.tm_mday;
            list.push_back(pf::Value(d.convertValueMap()));
        }
        pf::Files& files = pf::Files::instance();
        ASSERT_TRUE(files.writePlist(files.writablePath() + "dtmaf", list));
    }

    // Returns null when the dialog can't be created, so callers assert on it first. The scene
    // holds the dialog, and 0.4 s of frames have run before a test looks at it or taps it.
    MissionModalLayer* open() {
        MissionModalLayer* d = MissionModalLayer::create();
        if (d == nullptr) return nullptr;
        scene()->addChild(d);
        d->show();
        seconds(0.4);
        return d;
    }

    // Index 0 is the row the file brings along, so the first saved mission is row 1.
    static pf::Node* row(MissionModalLayer* d, size_t i) { return d->getListView()->item(i); }
    static std::string textAt(pf::Node* r, const std::string& path) {
        auto* t = dynamic_cast<pf::ui::Text*>(find(r, path));
        return t ? t->string() : "<none>";
    }
    // A missing node counts as hidden, so a false result doesn't prove that the node exists.
    static bool visible(pf::Node* r, const std::string& path) {
        pf::Node* n = find(r, path);
        return n != nullptr && n->isVisible();
    }
    static int saved() { return static_cast<int>(MissionTableDataManager::getInstance()->getDatas().size()); }
};

TEST_F(MissionTest, EachRowShowsItsTitleRewardProgressAndButtons) {
    struct Case {
        Mission mission;
        const char* title;
        bool progress;
        const char* count;
        bool share, claim, reach;
    };
    // The key's parts fill the title's %s in turn: "chain_5_3" gives 5 and 3, and the last is also
    // the count needed, so 1 done shows "1/3". "share" has no number and shows no progress. Only
    // %s is replaced; %d and %n stay as text. The key with four parts must give an empty title.
    // Once the count is reached, the claim button and the reach mark appear.
    const std::vector<Case> cases = {
        {{"a", "share", "シェアしよう", 0}, "シェアしよう", false, "", true, false, false},
        {{"b", "enemy_30", "敵を%s体倒そう", 0}, "敵を30体倒そう", true, "0/30", false, false, false},
        {{"c", "chain_5_3", "%s連鎖以上を%s回決めよう", 1}, "5連鎖以上を3回決めよう", true, "1/3", false, false, false},
        {{"d", "x_1", "%d%n%s", 0}, "%d%n1", false, "", false, false, false},
        {{"e", "a_b_c_d", "%s", 0}, "", false, "", false, false, false},
        {{"f", "enemy_10", "敵を%s体倒そう", 10}, "敵を10体倒そう", true, "", false, true, true},
        {{"g", "share_2", "%s回シェアしよう", 2}, "2回シェアしよう", true, "", false, true, true},
    };
    std::vector<Mission> missions;
    for (const Case& c : cases) missions.push_back(c.mission);
    save(missions);
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->getListView()->items().size(), cases.size() + 1);
    EXPECT_EQ(textAt(row(d, 0), "text"), "毎日0時に新しいミッションが届きます");  // the file's own row stays first
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        pf::Node* r = row(d, i + 1);
        EXPECT_EQ(textAt(r, "text"), c.title) << c.mission.key;
        EXPECT_EQ(textAt(r, "icon/value"), "×5");
        EXPECT_EQ(visible(r, "progress"), c.progress) << c.mission.key;
        // An empty count means the label isn't checked. The two finished missions show their
        // progress node but leave its text open.
        if (*c.count) {
            EXPECT_EQ(textAt(r, "progress/text"), c.count) << c.mission.key;
        }
        EXPECT_EQ(visible(r, "btn_challenge"), c.share) << c.mission.key;
        EXPECT_EQ(visible(r, "btn_complate"), c.claim) << c.mission.key;
        EXPECT_EQ(visible(r, "reach"), c.reach) << c.mission.key;
    }
}

TEST_F(MissionTest, AClaimPaysOnceRemovesItsRowAndAMissionNoLongerSavedPaysNothing) {
    // The second mission pays 7 and the first the default 5, so the amount paid shows which row
    // was claimed.
    save({{"a", "enemy_10", "敵を%s体倒そう", 10}, {"b", "enemy_5", "敵を%s体倒そう", 5, 2, 7}});
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    UserDataManager* user = UserDataManager::getInstance();
    const int diamonds = user->getHasDiamond();

    // Row 2 is mission "b". Claiming the lower row first leaves mission "a" at row 1, where the
    // checks below look for it.
    tapNode(find(row(d, 2), "btn_complate"));
    EXPECT_EQ(user->getHasDiamond(), diamonds + 7);
    EXPECT_EQ(effects("coin.mp3"), 1);
    // The event carries the title with its number filled in, not the text with %s.
    EXPECT_EQ(lines("analytics.event"), (std::vector<std::string>{"\"ミッション\" \"受取\" \"敵を5体倒そう\" 0"}));
    EXPECT_EQ(saved(), 1);
    ASSERT_EQ(d->getListView()->items().size(), 2u);
    EXPECT_EQ(textAt(row(d, 1), "text"), "敵を10体倒そう");

    // The saved list lost mission "a" behind the dialog's back: its row stays, nothing is paid.
    save({});
    tapNode(find(row(d, 1), "btn_complate"));
    EXPECT_EQ(user->getHasDiamond(), diamonds + 7);
    EXPECT_EQ(d->getListView()->items().size(), 2u);
    // Still the one sound from the first claim, as the count runs over the whole test.
    EXPECT_EQ(effects("coin.mp3"), 1);
}

TEST_F(MissionTest, TheShareCountArrivesNextFrameAndShowsTheClaimOnlyWhenItCompletes) {
    // Two shares are needed, so the first one stops halfway at 1/2 and only the second may bring
    // up the claim button.
    save({{"s", "share_2", "%s回シェアしよう", 0}});
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    // The same row pointer is read after both shares, so a share has to update this row in place.
    // A rebuilt list would leave the pointer on a removed row.
    pf::Node* r = row(d, 1);
    ASSERT_TRUE(visible(r, "btn_challenge"));

    tapNode(find(r, "btn_challenge"));
    EXPECT_EQ(effects("click.mp3"), 1);
    ASSERT_EQ(lines("share.twitter").size(), 1u);
    EXPECT_EQ(MissionTableDataManager::getInstance()->getDatas()[0].currentCount, 0);  // not yet
    step();
    EXPECT_EQ(MissionTableDataManager::getInstance()->getDatas()[0].currentCount, 1);
    EXPECT_EQ(textAt(r, "progress/text"), "1/2");
    EXPECT_FALSE(visible(r, "btn_complate"));
    EXPECT_TRUE(visible(r, "btn_challenge"));

    tapNode(find(r, "btn_challenge"));
    step();
    EXPECT_TRUE(visible(r, "btn_complate"));
    EXPECT_FALSE(visible(r, "btn_challenge"));
}

TEST_F(MissionTest, AShareWhoseDialogClosedBeforeTheNextFrameStillCounts) {
    save({{"s", "share", "シェアしよう", 0}});
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    tapNode(find(row(d, 1), "btn_challenge"));
    // The dialog goes after the tap but before the frame that delivers the count, so the count
    // can't depend on the dialog or its row still being there.
    d->removeFromParent();
    pf::ReleasePool::drain();
    step();
    // With the dialog gone, only the saved list can show the result. "share" carries no number,
    // and one share completes it.
    const std::vector<MissionTableData> list = MissionTableDataManager::getInstance()->getDatas();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].isComplate());
}

TEST_F(MissionTest, AShareRedrawsTodaysComplateRowsWithTheCountsFromBeforeIt) {
    save({{"s", "share", "シェアしよう", 0},
          {"c", "complate_3", "ミッションを%s個クリアしよう", 1},
          {"k", "complate_1", "ミッションを%s個クリアしよう", 0}});
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    // The counts change behind the rows; the share tap draws what is saved now.
    save({{"s", "share", "シェアしよう", 0},
          {"c", "complate_3", "ミッションを%s個クリアしよう", 2},
          {"k", "complate_1", "ミッションを%s個クリアしよう", 1}});
    // No frame is stepped between this tap and the checks. The share's own count would arrive with
    // the next one, so 2/3 is the count saved before the share.
    tapNode(find(row(d, 1), "btn_challenge"));
    EXPECT_EQ(textAt(row(d, 2), "progress/text"), "2/3");
    // This row opened at 0 of 1 and the saved list now says 1 of 1, so the redraw must also bring
    // up the claim button and the reach mark.
    EXPECT_TRUE(visible(row(d, 3), "btn_complate"));
    EXPECT_TRUE(visible(row(d, 3), "reach"));
}

TEST_F(MissionTest, NoMissionsLeaveOnlyTheFilesOwnRow) {
    save({});
    MissionModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getListView()->items().size(), 1u);
}

}  // namespace
