// The services as the garden screen carries them: the roulette angel's balloon and countdown,
// opening the roulette (or the apology), the footer's mission badge, and the menu's status
// changes, pages, gift codes and help screen.
#include <string>
#include <vector>

#include "Core/Const.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Framework/FooterNode.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/HelpScene.h"
#include "Garden/MenuModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "GardenServicesFixture.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

class GardenWiringTest : public GardenServicesTest {
protected:
    void SetUp() override {
        GardenServicesTest::SetUp();
        for (const char* path : {"sound_bgm", "images/god"}) pf::Files::instance().addSearchPath(path);
        // Registered here, before a test calls enter(), so that the readers are in place by the
        // time the garden scene is built.
        registerNodeReaders({{"BatchNodeReader", BatchNodeReader::getInstance},
                             {"CoinNodeReader", CoinNodeReader::getInstance},
                             {"DiamondNodeReader", DiamondNodeReader::getInstance},
                             {"CrystalNodeReader", CrystalNodeReader::getInstance}});
        EdenSceneDataManager::getInstance()->setup();
        installServerTable("roulette_table_data.json", "dtr");
        installServerTable("serial_table_data.json", "dtsc");
        TutorialManager* guide = TutorialManager::getInstance();
        // Marks each index from 0 to ExtraCount - 1 as done, so no extra guide is left pending
        // when a test enters the garden.
        for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra) guide->setDoneExtraStatus(extra);
        EdenSceneDataManager::getInstance()->setIsFirstTimeRoulette();
    }

    // Runs the garden and lets two frames pass before handing it out. The result is null when the
    // scene does not hold exactly one child or that child is not an EdenScene, so tests assert on
    // it before going on.
    EdenScene* enter() {
        pf::Scene* s = EdenScene::createScene();
        stage().run(s);
        step(2);
        return s->childCount() == 1 ? dynamic_cast<EdenScene*>(s->children()[0]) : nullptr;
    }
    // The roulette and the menu are looked up under the same tag in the modal container, so the
    // cast is what tells them apart. Null means either that nothing is open or that the other
    // dialog is.
    static SpinModalLayer* roulette(EdenScene* eden) {
        return dynamic_cast<SpinModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal));
    }
    static MenuModalLayer* menu(EdenScene* eden) {
        return dynamic_cast<MenuModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal));
    }
    // Messages hang directly under the garden and not in its modal container, which is why its own
    // children are searched. The texts come back in child order, and a message that has not been
    // dismissed is still counted.
    static std::vector<std::string> messages(EdenScene* eden) {
        std::vector<std::string> out;
        for (pf::Node* c : eden->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c))
                if (auto* t = dynamic_cast<pf::ui::Text*>(find(m->getModalNode(), "container/label")))
                    out.push_back(t->string());
        return out;
    }
    // Reads the text whether or not the countdown is visible, so visibility has to be checked
    // separately.
    static std::string timeShown(EdenScene* eden) {
        auto* t = dynamic_cast<pf::ui::Text*>(find(eden, "spin/wait/time"));
        return t ? t->string() : "<none>";
    }
    // Counts the trace lines that match in full: three quoted fields and a trailing 0. For 視聴可能
    // the line is "動画" "ルーレット" "視聴可能" 0. Each comparison adds 1 or 0 to the sum.
    static int movieEvents(const char* label) {
        int n = 0;
        for (const std::string& e : lines("analytics.event"))
            n += e == std::string("\"動画\" \"ルーレット\" \"") + label + "\" 0";
        return n;
    }
    // Writes the mission file that the garden is then opened on, so tests call it before enter().
    // The ASSERT inside leaves only this helper when it fails; the calling test carries on.
    static void saveMissions(const std::vector<std::pair<std::string, int>>& keysAndCounts, bool today = false) {
        const std::tm now = pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
        pf::ValueList list;
        int i = 0;
        for (const auto& [key, count] : keysAndCounts) {
            // The position in the list makes the id: the first pair becomes "u0", the second "u1".
            // The needed count is derived from the key, so a pair states only the progress made.
            MissionTableData d(ConstEnum::BounusItemType::Diamond, "u" + std::to_string(i++), "m", key, 1,
                               MissionTableDataManager::needCountFromKey(key));
            d.currentCount = count;
            // The year is stored just as tm_year gives it, counted from 1900, so 2026 would be
            // saved as 126.
            d.year = today ? now.tm_year : now.tm_year - 1;  // an earlier day's mission lights the badge too
            d.month = now.tm_mon;
            d.day = now.tm_mday;
            list.push_back(pf::Value(d.convertValueMap()));
        }
        pf::Files& files = pf::Files::instance();
        ASSERT_TRUE(files.writePlist(files.writablePath() + "dtmaf", list));
    }
    // A missing badge reads as off, so the mission test sees it on before it expects it off.
    static bool badgeOn(EdenScene* eden) {
        pf::Node* badge = find(eden->getFooter(), "batch_right");
        return badge != nullptr && badge->isVisible();
    }
};

TEST_F(GardenWiringTest, TheAngelShowsTheBalloonWhilePlayableAndTheCountdownAfterATurn) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    EXPECT_TRUE(find(eden, "spin/fukidashi")->isVisible());
    EXPECT_FALSE(find(eden, "spin/wait")->isVisible());
    EXPECT_EQ(movieEvents("視聴可能"), 1);  // the entry's own report
    step(5);
    EXPECT_EQ(movieEvents("視聴可能"), 1);  // not again every frame

    // The cool-down is 300 seconds from the saved moment: 05:00 at once, 04:59 after one second.
    EdenSceneDataManager::getInstance()->saveLastPlayRouletteTime();
    step();
    EXPECT_FALSE(find(eden, "spin/fukidashi")->isVisible());
    EXPECT_EQ(timeShown(eden), "05:00");
    advanceClock(1);
    step();
    EXPECT_EQ(timeShown(eden), "04:59");
    // Called directly, so nothing but onSpin() itself can turn the request down. The unchanged
    // status and the missing click sound show that it did.
    eden->onSpin();  // during the cool-down: nothing
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(effects("click.mp3"), 0);

    // The saved turn now lies 3599 seconds ahead of the clock. Plain subtraction would leave 300 +
    // 3599 = 3899 seconds, shown as 64:59, so the remainder has to be capped.
    advanceClock(-3600);  // the clock turned back: never more than the cool-down
    step();
    EXPECT_EQ(timeShown(eden), "05:00");
    // Against the saved turn the clock stands at 1 - 3600 + 301 = -3298 seconds, still before it,
    // and yet the balloon returns. The cool-down therefore has to run anew from the moment the
    // clock was turned back, and not from the old saved time.
    advanceClock(301);
    step();
    EXPECT_TRUE(find(eden, "spin/fukidashi")->isVisible());
    // One report for each time the roulette becomes playable: the entry and the end of this
    // cool-down.
    EXPECT_EQ(movieEvents("視聴可能"), 2);
}

TEST_F(GardenWiringTest, WithoutAVideoTheAngelApologisesAndNothingOpens) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    // Switched off after the garden was entered, so availability has to be asked for at the time
    // of the spin.
    android().setMovieAvailable(false);
    eden->onSpin();
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(roulette(eden), nullptr);
    EXPECT_EQ(messages(eden),
              (std::vector<std::string>{
                  "神様申し訳ございません\n動画の準備ができておりません...\nもう少々お待ちいただけますでしょうか？"}));

    // The platform reports a video again here, so only the missing ad object can cause the
    // apology. The first message was never dismissed, which makes the count two.
    SDK::AdsManager::getInstance()->clear();  // no network ad object at all: the same
    android().setMovieAvailable(true);
    eden->onSpin();
    EXPECT_EQ(roulette(eden), nullptr);
    EXPECT_EQ(messages(eden).size(), 2u);
}

TEST_F(GardenWiringTest, ATurnFromTheAngelCountsTheMissionStartsTheCoolDownAndReturnsToIdle) {
    // Saved with today's date and no progress, so that this one turn is what completes it.
    saveMissions({{"roulette_1", 0}}, true);
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    eden->onSpin();
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusSpin);
    SpinModalLayer* d = roulette(eden);
    ASSERT_NE(d, nullptr);
    seconds(0.3);
    // The close button belongs to the garden, not to the roulette dialog, so it is looked up on
    // the garden.
    pf::Node* close = eden->childByName("btn_close");
    EXPECT_TRUE(close->isVisible());
    // The outcome is scripted before watchMovie() asks for the video, and finishVideo() then
    // brings it to its end.
    android().scriptVideo(pf::testing::VideoOutcome::Watched);
    d->watchMovie();
    android().finishVideo();
    step(2);
    d->onClick();
    EXPECT_FALSE(close->isVisible());  // from the start of the turn only the result closes it
    step(30);
    d->onClick();
    // Runs until the state reaches Done, but for at most 2000 frames, so a roulette that never
    // stops fails the assertion below instead of hanging the test.
    for (int i = 0; i < 2000 && d->getState() < SpinModalLayer::Done; ++i) step();
    ASSERT_EQ(d->getState(), SpinModalLayer::Done);
    // The cool-down, the mission and the badge are all settled once the result is in, before the
    // dialog is hidden.
    EXPECT_FALSE(EdenSceneDataManager::getInstance()->canPlayRoulette());
    EXPECT_TRUE(MissionTableDataManager::getInstance()->getDatas()[0].isComplate());
    EXPECT_TRUE(badgeOn(eden));
    // The countdown text is refreshed by the garden's frame update, so one frame has to pass
    // first.
    step();
    EXPECT_EQ(timeShown(eden), "05:00");
    d->hide();
    seconds(0.3);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(roulette(eden), nullptr);
}

TEST_F(GardenWiringTest, TheMissionBadgeFollowsTheCompleteMissions) {
    // "enemy_10" with 10 is complete and "enemy_5" with 1 is not, so the badge depends on the
    // first mission alone.
    saveMissions({{"enemy_10", 10}, {"enemy_5", 1}});
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    EXPECT_TRUE(badgeOn(eden));
    // No frame is stepped before the next check: removing the last complete mission has to switch
    // the badge off at once.
    MissionTableDataManager::getInstance()->removeData("u0");
    EXPECT_FALSE(badgeOn(eden));
}

TEST_F(GardenWiringTest, TheMenuCarriesItsStatusesPagesAndGiftCodes) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    eden->onClickMenu(nullptr);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusMenu);
    EXPECT_EQ(lines("analytics.view").back(), "設定");
    MenuModalLayer* m = menu(eden);
    ASSERT_NE(m, nullptr);
    seconds(0.4);

    auto* list = dynamic_cast<pf::ui::ListView*>(m->getModalNode()->childByName("list_view"));
    ASSERT_NE(list, nullptr);
    // Rows are found by name because their positions shift with the tutorial route, which decides
    // whether the gift-code row exists.
    for (pf::ui::Widget* row : list->items())
        if (row->name() == "serial_code") tapNode(row);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusMenuPage);
    ASSERT_NE(m->getPage(), nullptr);
    // Closing goes back one level at a time: from a page to the menu, not straight to the idle
    // garden.
    eden->onClickClose(nullptr);  // back to the menu
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusMenu);
    EXPECT_EQ(m->getPage(), nullptr);

    // The notification row asks the question first and stays on the menu.
    for (pf::ui::Widget* row : list->items())
        if (row->name() == "push") tapNode(row);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusMenu);
    EXPECT_EQ(m->getPage(), nullptr);

    m->showSerialCode();
    // The page was opened on the dialog itself and not through its row, so the garden's status is
    // set by hand to what a tap on the row would have left.
    eden->setStatus(EdenScene::kStatusMenuPage);
    eden->sendSerialCode("abc");
    ASSERT_EQ(messages(eden), (std::vector<std::string>{"不正なコードです"}));
    eden->sendSerialCode("WELCOMEGOD");
    seconds(0.3);
    // Nothing has dismissed the refusal of "abc", so each message found is confirmed, not just the
    // one for the granted code.
    for (pf::Node* c : eden->children())
        if (auto* msg = dynamic_cast<SimpleModalLayer*>(c)) msg->onOk();
    seconds(0.3);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);  // the granted code closed the menu
    EXPECT_EQ(eden->getModalContainer()->childCount(), 0u);
    EXPECT_EQ(UserDataManager::getInstance()->getHasGachaTicket(ConstEnum::GachaTicketType::Normal), 1);
}

TEST_F(GardenWiringTest, TheHelpRowPushesTheHelpScreenAndTheGardenReportsTheMenuAgain) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    eden->onClickMenu(nullptr);
    seconds(0.4);
    auto* list = dynamic_cast<pf::ui::ListView*>(menu(eden)->getModalNode()->childByName("list_view"));
    for (pf::ui::Widget* row : list->items())
        if (row->name() == "help") tapNode(row);
    // Gives the change of scene time to finish before the running scene is read; the way back
    // below waits in the same way.
    seconds(0.6);
    auto* help = dynamic_cast<HelpScene*>(stage().runningScene()->children().front());
    ASSERT_NE(help, nullptr);
    help->onClickClose(nullptr);
    seconds(0.6);
    // The very same garden object is back on top, so help was pushed over it and did not replace
    // it. The menu stayed open underneath, which is why its list can still be used below and why
    // the last view reported is the menu's.
    EXPECT_EQ(stage().runningScene()->children().front(), eden);
    EXPECT_EQ(lines("analytics.view").back(), "設定");

    // The terms row opens the build's terms address in the browser.
    for (pf::ui::Widget* row : list->items())
        if (row->name() == "rule") tapNode(row);
    const std::vector<std::string> opened = lines("browser.open");
    // Exactly one address was opened, so neither the help row nor the way back touched the
    // browser.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Const::RULE_URL);
}

}  // namespace
