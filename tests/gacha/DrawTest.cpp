// The gacha menu, the garden's gacha entry and the draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Const.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Gacha/GachaFirstScene.h"
#include "Gacha/GachaModalLayer.h"
#include "GachaFixture.h"
#include "Garden/EdenScene.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "files/Files.h"
#include "scene/FadeTransition.h"
#include "scene/Sprite.h"
#include "testing/AndroidApp.h"
#include "testing/Hooks.h"
#include "time/Random.h"
#include "ui/BitmapText.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using ConstEnum::CurrencyType;
using ConstEnum::GachaMode;
using ConstEnum::GachaTicketType;

// The tests reach the draw in two ways. Some go through the menu, with openMenu and a touch on one
// of its buttons, and others call lotGacha on the garden directly. Results are read back from the
// trace, the recorded Android calls and the user data, so a test clears or scripts those just
// before the step it measures.
class GardenGachaTest : public gacha_test::GachaTest {
protected:
    void SetUp() override {
        // The base fixture comes up before the Android app is installed, and TearDown undoes the
        // two in reverse order.
        GachaTest::SetUp();
        pf::testing::AndroidApp::instance().install();
        // Route 16 is the default for these tests. The tutorial test replaces it with 5 and 11,
        // and the new-game test checks that a draw leaves it at 16.
        TutorialManager::getInstance()->setCurrentRoute(16);
        // The garden's one-time explanations already seen: no guide covers the menu.
        for (int extra : {6, 10, 11}) TutorialManager::getInstance()->setDoneExtraStatus(extra);
    }
    void TearDown() override {
        pf::testing::AndroidApp::instance().uninstall();
        GachaTest::TearDown();
    }
    EdenScene* openGarden() {
        // The scene is looked up only after two steps, once the replacement has had frames to run.
        // A test that calls this again gets a new garden, and pointers into the previous one must
        // not be used any more.
        stage().replaceScene(EdenScene::createScene());
        step(2);
        // What the garden's own entry reports is not the draw's.
        pf::testing::AndroidApp::instance().clearCalls();
        garden = screen<EdenScene>();
        return garden;
    }
    // Gives null when there is no garden, no modal container, nothing under the modal tag, or a
    // modal of another type there. That lets the tests use a null result to mean that no gacha
    // menu is open.
    GachaModalLayer* menu() const {
        pf::Node* container = garden ? garden->getModalContainer() : nullptr;
        return container ? dynamic_cast<GachaModalLayer*>(container->childByTag(EdenScene::kTagModal)) : nullptr;
    }
    // Builds a new garden each time, then taps its gacha entry and lets 0.4 s pass before the menu
    // is looked up. Null means that either the garden or the menu did not come up, so callers
    // assert on the result before touching any button.
    GachaModalLayer* openMenu() {
        openGarden();
        if (garden == nullptr) return nullptr;
        garden->onTapGacha();
        seconds(0.4);
        return menu();
    }
    // The placeholder text makes a comparison fail with a readable message when the button or its
    // label is not there, instead of crashing on a null pointer.
    static std::string buttonText(GachaModalLayer* m, const char* name) {
        pf::ui::Button* b = m->getButton(name);
        auto* t = b ? dynamic_cast<pf::ui::Text*>(b->childByName("text")) : nullptr;
        return t ? t->string() : "<missing>";
    }
    // Unlike the button labels, these are bitmap texts in named boxes directly under the modal
    // node, hence the separate lookup.
    static std::string counter(GachaModalLayer* m, const char* name) {
        pf::Node* box = m->getModalNode()->childByName(name);
        auto* t = box ? dynamic_cast<pf::ui::BitmapText*>(box->childByName("text")) : nullptr;
        return t ? t->string() : "<missing>";
    }
    // Began and Ended share one position and one id, which makes a complete tap. A different id
    // stands for a second finger, as the test of two releases in one frame needs.
    static void release(pf::ui::Button* b, int id = 0) {
        touch(pf::TouchPhase::Began, centreOf(b), id);
        touch(pf::TouchPhase::Ended, centreOf(b), id);
    }
    // Each tracked event becomes one line, its arguments joined by slashes in call order. Strings
    // are taken raw and other kinds through their text form, giving for example オーブ/ガチャ/シングルガチャ/0.
    // Other Android calls are skipped.
    static std::vector<std::string> gaEvents() {
        std::vector<std::string> out;
        for (const auto& call : pf::testing::AndroidApp::instance().calls()) {
            if (call.name() != "GoogleAnalytics.trackEvent") continue;
            std::string line;
            for (const auto& a : call.args)
                line += (line.empty() ? "" : "/") + (a.kind == pf::jni::Kind::String ? a.s : a.text());
            out.push_back(line);
        }
        return out;
    }
    // Looks among the garden's direct children, not in the modal container that menu() searches.
    // It reads garden without a null check, so the garden must be open first.
    SimpleConfirmModalLayer* question() const {
        for (pf::Node* c : garden->children())
            if (auto* q = dynamic_cast<SimpleConfirmModalLayer*>(c)) return q;
        return nullptr;
    }
    static UserDataManager* user() { return UserDataManager::getInstance(); }

    // Null until openGarden runs, and replaced on each further call. Once a draw has moved on to
    // another scene the tests no longer read it.
    EdenScene* garden = nullptr;
};

// The first-draw flag is unset here, so the single draw shows its first-draw face and a price of
// 0. The ticket buttons show what a draw costs, not what is held: the rare one reads 1 while its
// counter reads 0 and the button is disabled.
TEST_F(GardenGachaTest, MenuShowsPricesMedalsAndCounts) {
    user()->setCrystal(12345, false);
    user()->setGachaTicket(GachaTicketType::Normal, 1);
    GachaModalLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(garden->getStatus(), EdenScene::kStatusGacha);
    EXPECT_EQ(m->getButton("btn_one")->normalFace()->imageName(), "gm_btn_first.png");
    EXPECT_EQ(buttonText(m, "btn_one"), "0");
    EXPECT_EQ(buttonText(m, "btn_ten"), "1000");
    EXPECT_TRUE(m->getButton("btn_ticket")->isEnabled());
    EXPECT_FALSE(m->getButton("btn_rare_ticket")->isEnabled());
    EXPECT_EQ(buttonText(m, "btn_ticket"), "1");
    EXPECT_EQ(buttonText(m, "btn_rare_ticket"), "1");
    EXPECT_EQ(counter(m, "crystal"), "12,345");
    EXPECT_EQ(counter(m, "ticket"), "1");
    EXPECT_EQ(counter(m, "rare_ticket"), "0");
    user()->setCrystal(5, false);
    EXPECT_EQ(counter(m, "crystal"), "12,345") << "read once";

    // Setting the flag is checked on a reopened menu. The old one is hidden and given 0.5 s to
    // leave, then the same garden is tapped again and the price goes from 0 to 100.
    user()->setAlreadyLotGacha();
    m->hide();
    seconds(0.5);
    garden->onTapGacha();
    step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(buttonText(menu(), "btn_one"), "100");
    EXPECT_EQ(menu()->getButton("btn_one")->normalFace()->imageName(), "gm_btn_one.png");
}

TEST_F(GardenGachaTest, TutorialOpensOnlyAtItsGachaStep) {
    // At route 5 the tap is ignored without a sound, which the click count of 0 confirms. That
    // zero is also the base for the count of 2 further down.
    TutorialManager::getInstance()->setCurrentRoute(5);
    openGarden();
    ASSERT_NE(garden, nullptr);
    garden->onTapGacha();
    step();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(effects("click.mp3"), 0);

    TutorialManager::getInstance()->setCurrentRoute(11);
    user()->setCrystal(500, false);
    // Kept for comparison after the menu opens: in the tutorial the garden's status stays as it
    // was, whereas the ordinary entry changes it to kStatusGacha.
    const int status = garden->getStatus();
    garden->onTapGacha();
    // Looked up before any frame is stepped, so the arrow has to be added during the tap itself.
    // Its expected height is 1136 / 2 + 150 = 718.
    pf::Node* arrow = garden->childByName("tutorial_arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->z(), 5);
    EXPECT_FLOAT_EQ(arrow->position().x, 180.f);
    EXPECT_FLOAT_EQ(arrow->position().y, 1136.f / 2.f + 150.f);
    seconds(0.4);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(garden->getStatus(), status);
    // One click came from the garden entry at route 11 and this release adds the second. With 500
    // crystals a ten-draw would be unaffordable anyway, yet in the tutorial the button must not
    // start one.
    release(menu()->getButton("btn_ten"));
    EXPECT_EQ(effects("click.mp3"), 2) << "the ten button only clicks";
    EXPECT_TRUE(lines("gacha.draw").empty());

    script({5});  // the sixth first-draw life: 44
    release(menu()->getButton("btn_one"));
    ASSERT_EQ(lines("gacha.draw"), (std::vector<std::string>{"mode=0 ids=44 duplicates=0"}));
    // The first draw is free, so the 500 crystals stay untouched while the used flag is set and
    // the tutorial moves from 11 to 12.
    EXPECT_EQ(user()->getHasCrystal(), 500);
    EXPECT_TRUE(user()->alreadyLotGacha());
    EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), 12);
    EXPECT_EQ(gaEvents(), (std::vector<std::string>{"オーブ/ガチャ/シングルガチャ/0"}));
    // The result scene is checked only after 0.6 s, to give the scene change time to finish.
    seconds(0.6);
    EXPECT_NE(screen<GachaFirstScene>(), nullptr);
}

TEST_F(GardenGachaTest, FreeFirstDrawOnANewGame) {
    GachaModalLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    // A first draw consumes a single value, the pick, with no grade roll before it. The player
    // holds no crystals here, so the draw must also go through with a balance of 0.
    script({16});  // 16 mod 17: the last first-draw life, 68
    release(m->getButton("btn_one"));
    EXPECT_EQ(lines("gacha.draw"), (std::vector<std::string>{"mode=0 ids=68 duplicates=0"}));
    EXPECT_EQ(user()->getHasCrystal(), 0);
    EXPECT_TRUE(user()->alreadyLotGacha());
    EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), 16);
    seconds(0.6);
    EXPECT_NE(screen<GachaFirstScene>(), nullptr);
}

// One draw with its starting state and expected outcome. Each case begins with 1000 crystals, one
// normal medal and one rare medal, so the three remaining amounts show both what was charged and
// that nothing else was.
struct DrawCase {
    // Used as the suffix of the generated test name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    GachaMode mode;
    std::vector<int> owned;
    // Values come in pairs of grade roll and pick. {49, 1} rolls grade 7 in the rare column, and 1
    // mod 4 picks the second of 69-72, life 70. {3999, 14} rolls grade 3, and 14 mod 14 = 0 picks
    // life 25. A ten-draw puts the guaranteed slot in front, so it takes 1 + 10 * 2 = 21 values.
    std::vector<uint32_t> script;
    std::string line;
    // Only duplicates pay cards. The cases expect 20, 10 and 1 gold for grades 7, 6 and 5, 1
    // silver for grade 4, 3 bronze for grade 3 and 1 bronze for grade 1. In the ten-draw the
    // repeated life 13 and the owned life 1 give 1 bronze each.
    std::vector<int> cards;  // gold, silver, bronze received
    const char* label;
    int crystalsLeft, medalsLeft, rareMedalsLeft;
};

class DrawByModeTest : public GardenGachaTest, public ::testing::WithParamInterface<DrawCase> {};

// Calls lotGacha with the mode itself, so modes can be tested without depending on which one a
// menu button would choose.
TEST_P(DrawByModeTest, GrantsThenReportsThenPays) {
    const DrawCase& c = GetParam();
    user()->setAlreadyLotGacha();
    user()->setCrystal(1000, false);
    user()->setGachaTicket(GachaTicketType::Normal, 1);
    user()->setGachaTicket(GachaTicketType::Rare, 1);
    for (int id : c.owned) own({id});
    openGarden();
    ASSERT_NE(garden, nullptr);
    // Queued after the garden is up, so random values used while the scene opens cannot eat into
    // the draw's script.
    script(c.script);
    garden->lotGacha(c.mode);
    EXPECT_EQ(lines("gacha.draw"), (std::vector<std::string>{c.line}));
    EXPECT_EQ((std::vector<int>{user()->getHasTicket(CurrencyType::Gold), user()->getHasTicket(CurrencyType::Silver),
                                user()->getHasTicket(CurrencyType::Bronze)}),
              c.cards);
    EXPECT_EQ(gaEvents(), (std::vector<std::string>{std::string("オーブ/ガチャ/") + c.label + "/0"}));
    EXPECT_EQ(user()->getHasCrystal(), c.crystalsLeft);
    EXPECT_EQ(user()->getHasGachaTicket(GachaTicketType::Normal), c.medalsLeft);
    EXPECT_EQ(user()->getHasGachaTicket(GachaTicketType::Rare), c.rareMedalsLeft);
    // The report comes before the payment's flush.
    int reportAt = -1, lastFlushAt = -1, i = 0;
    // Keeps the position of the last report and of the last flush. If no flush was recorded its
    // index stays -1 and the comparison fails; an absent report is already caught by the event
    // check above.
    for (const pf::TraceRecord& r : pf::Trace::instance().records()) {
        if (r.channel == "jni.call" && r.text.find("trackEvent") != std::string::npos) reportAt = i;
        if (r.channel == "kv.flush") lastFlushAt = i;
        ++i;
    }
    EXPECT_LT(reportAt, lastFlushAt);
    // Every scripted value must have been used. A leftover would mean the draw took fewer rolls or
    // picks than the case describes.
    EXPECT_EQ(pf::Random::system().scriptedLeft(), 0u);
}

// Shipped odds, rare column (grade: rolls): 7: 0-49, 6: 50-199, 5: 200-499, 4: 500-1499,
// 3: 1500-3999, 2: 4000-6999, 1: 7000-10000. Normal column: 5: 0-99, 4: 100-599, 3: 600-1999,
// 2: 2000-5999, 1: 6000-10000. Lives by grade: 7 69-72, 6 65-68, 5 59-64, 4 39-58, 3 25-38,
// 2 13-24, 1 1-12; the pick is the value mod the count.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawByModeTest,
    ::testing::Values(DrawCase{"OneNew",
                               GachaMode::One,
                               {},
                               {49, 1},
                               "mode=1 ids=70 duplicates=0",
                               {0, 0, 0},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"OneDuplicate7",
                               GachaMode::One,
                               {69},
                               {0, 0},
                               "mode=1 ids=69 duplicates=1",
                               {20, 0, 0},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"OneDuplicate6",
                               GachaMode::One,
                               {65},
                               {50, 0},
                               "mode=1 ids=65 duplicates=1",
                               {10, 0, 0},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"OneDuplicate5",
                               GachaMode::One,
                               {59},
                               {499, 0},
                               "mode=1 ids=59 duplicates=1",
                               {1, 0, 0},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"OneDuplicate3",
                               GachaMode::One,
                               {25},
                               {3999, 14},
                               "mode=1 ids=25 duplicates=1",
                               {0, 0, 3},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"OneDuplicate1",
                               GachaMode::One,
                               {1},
                               {10000, 0},
                               "mode=1 ids=1 duplicates=1",
                               {0, 0, 1},
                               "シングルガチャ",
                               900,
                               1,
                               1},
                      DrawCase{"TicketDuplicate4",
                               GachaMode::Ticket,
                               {39},
                               {100, 0},
                               "mode=3 ids=39 duplicates=1",
                               {0, 1, 0},
                               "チケットガチャ",
                               1000,
                               0,
                               1},
                      DrawCase{"TicketNeverAbove5",
                               GachaMode::Ticket,
                               {},
                               {0, 2},
                               "mode=3 ids=61 duplicates=0",
                               {0, 0, 0},
                               "チケットガチャ",
                               1000,
                               0,
                               1},
                      DrawCase{"RareFirstLiftsToFive",
                               GachaMode::RareTicketFirst,
                               {},
                               {9000, 0},
                               "mode=5 ids=59 duplicates=0",
                               {0, 0, 0},
                               "レアチケットガチャ",
                               1000,
                               1,
                               0},
                      DrawCase{"RareKeepsTheRoll",
                               GachaMode::RareTicket,
                               {},
                               {9000, 0},
                               "mode=4 ids=1 duplicates=0",
                               {0, 0, 0},
                               "レアチケットガチャ",
                               1000,
                               1,
                               0},
                      // Ten: the guaranteed slot (3), then roll and pick per slot. Slot 3 rolls grade 2 and
                      // is lifted to 5; life 13 comes twice: new, then a duplicate; 1 was owned.
                      DrawCase{"TenWithGuaranteeAndRepeat",
                               GachaMode::Ten,
                               {1},
                               {3, 4000, 0, 4000, 0, 7000, 0, 6999, 0, 7000, 1, 500, 0, 1500, 0, 0, 0, 50, 0, 200, 5},
                               "mode=2 ids=13,13,1,59,2,39,25,69,65,64 duplicates=0,1,1,0,0,0,0,0,0,0",
                               {0, 0, 2},
                               "10連ガチャ",
                               0,
                               1,
                               1}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The two flags are separate: a first draw paid with a rare medal marks only its own, so the free
// first draw is still unused afterwards.
TEST_F(GardenGachaTest, RareMedalFlagIsSetAfterTheDrawAndLeavesTheFirstDraw) {
    user()->setGachaTicket(GachaTicketType::Rare, 2);
    openGarden();
    script({9000, 0});
    garden->lotGacha(GachaMode::RareTicketFirst);
    EXPECT_TRUE(user()->alreadyLotRareGachaTicket());
    EXPECT_FALSE(user()->alreadyLotGacha());
}

TEST_F(GardenGachaTest, OneDrawAtATime) {
    struct Case {
        const char* button;
        int crystals, medals;
        int crystalsLeft, medalsLeft;
    };
    // The ten-draw starts with 2000 crystals, enough for two, so a second draw would be affordable
    // and would show as 0 left instead of 1000. The ticket case holds one medal, so there a second
    // attempt could instead bring up a question, which is checked for too.
    const Case cases[] = {{"btn_ticket", 0, 1, 0, 0}, {"btn_ten", 2000, 0, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pf::Trace::instance().clear();
        user()->setAlreadyLotGacha();
        user()->setCrystal(c.crystals, false);
        user()->setGachaTicket(GachaTicketType::Normal, c.medals);
        GachaModalLayer* m = openMenu();
        ASSERT_NE(m, nullptr);
        // Sixty values cover even two ten-draws of 21 each, so a second draw would not be hidden
        // by the script running out.
        script(std::vector<uint32_t>(60, 7000));
        pf::ui::Button* b = m->getButton(c.button);
        // Drops what opening the garden and menu recorded, so the draw and scene.replace lines
        // counted below belong to the two releases.
        pf::Trace::instance().clear();
        // Two releases on the button within one frame.
        release(b, 0);
        release(b, 1);
        EXPECT_EQ(lines("gacha.draw").size(), 1u);
        EXPECT_EQ(user()->getHasCrystal(), c.crystalsLeft);
        EXPECT_EQ(user()->getHasGachaTicket(GachaTicketType::Normal), c.medalsLeft);
        EXPECT_EQ(question(), nullptr);
        seconds(0.7);
        EXPECT_EQ(lines("scene.replace").size(), 1u);
        EXPECT_EQ(warnings(""), 0);
        // Adds each warning's text to the failure output, which the count alone would not show.
        for (const auto& w : lines("warn.")) ADD_FAILURE() << w;
        // The draw leaves most of the 60 values queued, and they must not reach the next pass.
        pf::Random::system().clearScript();
    }
}

TEST_F(GardenGachaTest, ShortOfCrystalsAsksAndOpensTheShop) {
    user()->setAlreadyLotGacha();
    // One crystal below the ten-draw's price of 1000, the tightest balance that must still be
    // turned down.
    user()->setCrystal(999, false);
    GachaModalLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    release(m->getButton("btn_ten"));
    // The local variable hides the method of the same name, so the call needs this->.
    SimpleConfirmModalLayer* question = this->question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->z(), 5);
    EXPECT_TRUE(lines("gacha.draw").empty());
    // Accepting closes the menu and puts the garden in its shop status. It neither draws nor
    // charges: the balance is still 999.
    question->onPositive();
    EXPECT_TRUE(m->isClosing());
    EXPECT_EQ(garden->getStatus(), EdenScene::kStatusShop);
    EXPECT_EQ(user()->getHasCrystal(), 999);
    EXPECT_TRUE(lines("gacha.draw").empty());
}

// The balance is exactly the price of one draw, so the refusal has to come from the table and not
// from a shortage of crystals. The first table gives no grade a chance; the second offers only
// grade 9, which no life has.
TEST_F(GardenGachaTest, RefusedDrawChargesNothingAndKeepsTheMenu) {
    struct Case {
        const char* name;
        const char* table;
    };
    const Case cases[] = {
        {"all rates 0", R"({"type":7,"normal_rate":0,"rare_rate":0},{"type":1,"normal_rate":0,"rare_rate":0})"},
        {"no life of the grade", R"({"type":9,"normal_rate":50,"rare_rate":50})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Trace::instance().clear();
        // Written before the menu opens, so both the menu and the draw work from this table.
        if (c.table) writeGachaTable(c.table);
        user()->setAlreadyLotGacha();
        user()->setCrystal(100, false);
        GachaModalLayer* m = openMenu();
        ASSERT_NE(m, nullptr);
        // With the shipped odds these values give life 70, as in the OneNew case, so only the
        // replaced table can make this draw fail.
        script({49, 1});
        pf::Trace::instance().clear();
        release(m->getButton("btn_one"));
        EXPECT_TRUE(lines("gacha.draw").empty());
        EXPECT_EQ(user()->getHasCrystal(), 100);
        EXPECT_EQ(user()->getHasTicket(CurrencyType::Gold), 0);
        // The drawing state must be released after a refusal, otherwise the menu that stays open
        // could not start another draw.
        EXPECT_FALSE(garden->isGachaDrawing());
        EXPECT_EQ(effects("alert.mp3"), 1);
        seconds(0.7);
        // Compared with the original pointer, so a menu that was closed and opened again would not
        // pass.
        EXPECT_EQ(menu(), m);
        EXPECT_TRUE(lines("scene.replace").empty());
        pf::Random::system().clearScript();
    }
    // Checked once after both passes. The user data carries over between them, so a life granted
    // in either would show here.
    EXPECT_TRUE(user()->getHasCharaIds().empty());
}

// The owned list's file is written after the draw's commit: when that write
// fails the life and its price stay saved together in the store, and the file
// is written at the next commit.
TEST_F(GardenGachaTest, ADrawWhoseFileCannotBeWrittenYetIsPaidAndOwned) {
    // Only grade 7 can come up, and the single draw reads the rare column, where its rate is 100.
    writeGachaTable(R"({"type":7,"normal_rate":0,"rare_rate":100})");
    user()->setAlreadyLotGacha();
    user()->setCrystal(100, false);
    GachaModalLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    script({49, 1});
    // Armed right before the release, so that writes made while the menu opened cannot use up the
    // failure.
    pf::testing::failNextWrite();
    release(m->getButton("btn_one"));
    step(1);
    ASSERT_EQ(lines("gacha.draw").size(), 1u);
    EXPECT_EQ(user()->getHasCrystal(), 100 - Const::PRICE_GACHA_ONE);
    ASSERT_EQ(user()->getHasCharaIds().size(), 1u);
    // Taken from memory while the file is still behind, then compared with what the later commit
    // writes.
    const int life = user()->getHasCharaIds()[0].toInt();
    const std::string file = pf::Files::instance().writablePath() + "vududa/fh7ci";
    EXPECT_FALSE(lines("warn.save_write").empty());  // the write after the draw's commit failed
    user()->addCoin(1, true);                        // a later commit
    // Read from disk and not through the user manager, which already knew the life before the file
    // was written.
    const pf::ValueList written = pf::Files::instance().readPlistList(file);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].toInt(), life);
    pf::Random::system().clearScript();
}

}  // namespace
