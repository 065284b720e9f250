// The login-bonus calendar: the days stamped before and by the animation, the speech text of
// the day, closing once and only after the stamp has landed, and calendars the scene file
// does not fit.
#include <string>
#include <vector>

#include "Framework/BaseScene.h"
#include "Garden/LoginBonusModalLayer.h"
#include "GardenServicesFixture.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

class LoginBonusTest : public GardenServicesTest {
protected:
    void SetUp() override {
        GardenServicesTest::SetUp();
        installServerTable("login_bonus_table_data.json", "dtbl");
    }
    // The hide callback is set before show(), and no frame is stepped here, so a test sees the
    // calendar as it stands before its animation has run. Returns null when the calendar cannot be
    // created.
    LoginBonusModalLayer* open(int day) {
        LoginBonusModalLayer* d = LoginBonusModalLayer::create(day);
        if (d == nullptr) return nullptr;
        d->setDidHide([this] { ++hidden; });
        scene()->addChild(d, 5);
        d->show();
        return d;
    }
    // A day without a slot reads as not stamped.
    static bool stamped(LoginBonusModalLayer* d, int day) {
        pf::Node* stamp = find(d->getPanel(), "icon_" + std::to_string(day) + "/stamp");
        return stamp != nullptr && stamp->isVisible();
    }
    static std::string textAt(LoginBonusModalLayer* d, const std::string& path) {
        auto* t = dynamic_cast<pf::ui::Text*>(find(d->getPanel(), path));
        return t ? t->string() : "<none>";
    }
    // How often the hide callback has run. Each test gets a fresh fixture and so starts at 0; a
    // value of 1 shows that the calendar closed, and did so only once.
    int hidden = 0;
};

TEST_F(LoginBonusTest, EarlierDaysAreStampedAndTodayIsStampedByTheAnimation) {
    struct Case {
        int day;
        const char* speech;
    };
    const std::vector<Case> cases = {{1, "まだまだ初日ですぅ"},
                                     {2, "今日も会えてよかったですぅ"},
                                     {3, "その調子ですよぉ"},
                                     {4, "明日もお願いしますねぇ"},
                                     {5, "神様！さすがですぅ"}};
    for (const Case& c : cases) {
        LoginBonusModalLayer* d = open(c.day);
        ASSERT_NE(d, nullptr);
        // Checked before any frame passes, so only earlier days count: for day 3, the slots 1 and
        // 2 are stamped and 3, 4 and 5 are not.
        for (int day = 1; day <= 5; ++day) EXPECT_EQ(stamped(d, day), day < c.day) << c.day << " " << day;
        EXPECT_EQ(textAt(d, "fukidashi/text"), c.speech);
        seconds(0.25);  // popped in: the stamp starts
        EXPECT_TRUE(stamped(d, c.day));
        // Taken off directly, without the closing animation, so the next case starts with an empty
        // scene.
        d->removeFromParent();
    }
}

TEST_F(LoginBonusTest, EachDayShowsItsPictureAndAmount) {
    LoginBonusModalLayer* d = open(1);
    ASSERT_NE(d, nullptr);
    // The shipped cycle: 500 souls, 3 diamonds, 2 cards, 50 crystals, 1 medal.
    const std::vector<std::string> amounts = {"×500", "×3", "×2", "×50", "×1"};
    for (int day = 1; day <= 5; ++day) EXPECT_EQ(textAt(d, "icon_" + std::to_string(day) + "/text"), amounts[day - 1]);
    // An icon whose picture could not be found would show up here as a warning, even with the
    // amount correct.
    EXPECT_EQ(warnings("res_missing"), 0);
}

TEST_F(LoginBonusTest, ItClosesOnceAndOnlyAfterTheStampLanded) {
    LoginBonusModalLayer* d = open(3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(effects("modal.mp3"), 1);
    // The taps come about 0.2 and 0.5 seconds after opening, one before and one during the stamp's
    // landing. Neither may close the calendar or be kept for later.
    seconds(0.2);
    tap(pf::Point(320, 568));
    seconds(0.3);  // the stamp is still landing: taps do nothing
    tap(pf::Point(320, 568));
    EXPECT_FALSE(d->isClosable());
    EXPECT_EQ(effects("click.mp3"), 0);
    seconds(0.3);  // its "End" has passed
    EXPECT_TRUE(d->isClosable());
    // The click is the sound of the stamp landing, not of the ignored taps; the stamp without an
    // "End" event in the next test makes none.
    EXPECT_EQ(effects("click.mp3"), 1);
    tap(pf::Point(320, 568));
    // The second tap arrives before any frame has passed. The count of 2 for modal.mp3 is one for
    // opening and one for closing.
    tap(pf::Point(320, 568));
    EXPECT_EQ(effects("modal.mp3"), 2);
    seconds(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(scene()->children().empty());
}

TEST_F(LoginBonusTest, AStampWithoutItsEndEventMakesTheCalendarClosableWhenItRunsOut) {
    // Replaced before the calendar is opened. This timeline runs 20 frames at 60 per second, a
    // third of a second, and carries no event, so its running out is the only sign that the stamp
    // is done.
    overrideResource(
        "nodes/login_bonus/LoginBonusStampNode.csb",
        R"({"fps":60,"root":{"class":"Node","name":"stamp"},)"
        R"("timeline":{"duration":20,"tracks":[{"actionTag":500,"prop":"scale","keys":[{"f":1,"v":3},{"f":20,"v":1}]}]}})");
    LoginBonusModalLayer* d = open(2);
    ASSERT_NE(d, nullptr);
    seconds(0.2);
    EXPECT_FALSE(d->isClosable());
    // About 0.6 seconds in, the pop-in and the third of a second for the stamp have both passed.
    seconds(0.4);
    EXPECT_TRUE(d->isClosable());
    EXPECT_EQ(effects("click.mp3"), 0);
    tap(pf::Point(320, 568));
    seconds(0.3);
    EXPECT_EQ(hidden, 1);
}

// However long the table, the days the calendar cannot show give one line.
TEST_F(LoginBonusTest, ALongTableGivesOneWarningForTheDaysWithoutASlot) {
    struct Case {
        int days;
        const char* warning;
    };
    // With five slots, 6 days leave one over, which is named by itself, and 20000 leave 20000 - 5
    // = 19995, which are put together in a single line.
    for (const Case& c : {Case{6, "the calendar has no slot for day 6"},
                          Case{20000, "the calendar has no slot for 19995 days from day 6"}}) {
        std::string rows;
        for (int day = 1; day <= c.days; ++day)
            rows += std::string(day > 1 ? "," : "") + R"({"day":)" + std::to_string(day) +
                    R"(,"icon":1,"item_id":1,"value":100})";
        writeTable("dtbl", rows);
        // Clears the trace so that the second case does not find the first one's warning.
        pf::Trace::instance().clear();
        LoginBonusModalLayer* d = open(2);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(lines("warn.login_bonus"), (std::vector<std::string>{c.warning}));
        d->removeFromParent();
    }
}

TEST_F(LoginBonusTest, DaysPastTheCalendarsSlotsAreSkippedAndSpeakTheFifthDaysText) {
    std::string rows;
    for (int day = 1; day <= 7; ++day)
        rows += std::string(day > 1 ? "," : "") + R"({"day":)" + std::to_string(day) +
                R"(,"icon":1,"item_id":1,"value":100})";
    writeTable("dtbl", rows);
    // Day 6 is thus a real day of the table; it only lies past the slots on the calendar.
    ASSERT_EQ(LoginBonusTableDataManager::getInstance()->getMaxLoginBonusDay(), 7);
    LoginBonusModalLayer* d = open(6);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(textAt(d, "fukidashi/text"), "神様！さすがですぅ");
    // Days 6 and 7 are the two left over from a table of seven.
    EXPECT_EQ(lines("warn.login_bonus"), (std::vector<std::string>{"the calendar has no slot for 2 days from day 6"}));
    // All five slots belong to days before the sixth, so they are stamped without waiting for the
    // animation.
    for (int day = 1; day <= 5; ++day) EXPECT_TRUE(stamped(d, day));
    seconds(0.3);
    // With no stamp to wait for, the calendar has to become closable by itself, or it could never
    // be dismissed.
    EXPECT_TRUE(d->isClosable());  // no slot to stamp today
    tap(pf::Point(320, 568));
    seconds(0.3);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
