// The garden menu: its rows by tutorial route and what each runs, the four pages with their
// switches, the gift-code box, and redeeming gift codes.
#include <algorithm>
#include <string>
#include <vector>

#include "Core/SoundManager.h"
#include "Garden/MenuModalLayer.h"
#include "GardenServicesFixture.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/PushManager.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "testing/Keyboard.h"
#include "ui/Button.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

class MenuTest : public GardenServicesTest {
protected:
    void SetUp() override {
        GardenServicesTest::SetUp();
        installServerTable("serial_table_data.json", "dtsc");
    }
    // Waits 0.4 seconds after show() so that the dialog has finished opening and taps reach its
    // rows. Returns null when it cannot be created.
    MenuModalLayer* open() {
        MenuModalLayer* d = MenuModalLayer::create();
        if (d == nullptr) return nullptr;
        scene()->addChild(d);
        d->show();
        seconds(0.4);
        return d;
    }
    static pf::ui::ListView* listOf(pf::Node* panel) {
        return dynamic_cast<pf::ui::ListView*>(panel->childByName("list_view"));
    }
    // Keeps the list's order, so comparing the result checks both which rows exist and where they
    // stand.
    static std::vector<std::string> rowNames(pf::ui::ListView* list) {
        std::vector<std::string> names;
        for (pf::ui::Widget* w : list->items()) names.push_back(w->name());
        return names;
    }
    static std::string titleOf(pf::Node* panel) {
        auto* t = dynamic_cast<pf::ui::Text*>(find(panel, "bg/title/text"));
        return t ? t->string() : "<none>";
    }
    static std::string face(pf::Node* btn) {
        auto* b = dynamic_cast<pf::ui::Button*>(btn);
        return b && b->normalFace() ? b->normalFace()->imageName() : "<none>";
    }
};

TEST_F(MenuTest, TheGiftCodeRowExistsOnlyAfterTheTutorial) {
    setRoute(15);
    MenuModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(titleOf(d->getModalNode()), "設定");
    EXPECT_EQ(rowNames(listOf(d->getModalNode())),
              (std::vector<std::string>{"setting", "help_eden", "help", "rule", "push", "story_skip"}));
    // The dialog is opened anew after the route changes from 15 to 16, the first route with the
    // gift-code row.
    d->removeFromParent();
    setRoute(16);
    d = open();
    EXPECT_EQ(rowNames(listOf(d->getModalNode())),
              (std::vector<std::string>{"setting", "serial_code", "help_eden", "help", "rule", "push", "story_skip"}));
}

TEST_F(MenuTest, EachRowClicksAndRunsItsOwnCallbackWithTheDialog) {
    MenuModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> ran;
    // Makes a callback that records its own name and checks that the sender is the dialog, not the
    // row that was tapped.
    auto note = [&ran, d](const char* what) {
        return [&ran, d, what](pf::RefCounted* sender) {
            EXPECT_EQ(sender, d);
            ran.push_back(what);
        };
    };
    d->setOnClickSetting(note("setting"));
    d->setOnClickSerialCode(note("serial_code"));
    d->setOnClickHelpEden(note("help_eden"));
    d->setOnClickHelp(note("help"));
    d->setOnClickRule(note("rule"));
    d->setOnClickPush(note("push"));
    d->setOnClickStorySkip(note("story_skip"));
    pf::ui::ListView* list = listOf(d->getModalNode());
    const std::vector<std::string> names = rowNames(list);
    for (pf::ui::Widget* row : list->items()) tapNode(row);
    // Each callback was given its row's name, so equal lists prove that each row ran its own
    // callback once and in order. Two callbacks swapped would show up here.
    EXPECT_EQ(ran, names);
    EXPECT_EQ(effects("click.mp3"), 7);
}

TEST_F(MenuTest, PagesReplaceTheMenuPanelUntilTheyAreClosed) {
    MenuModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    struct Case {
        // A pointer to the member that opens the page, so one loop can put all four through the
        // same checks.
        void (MenuModalLayer::*show)();
        const char* title;
    };
    const std::vector<Case> cases = {{&MenuModalLayer::showSetting, "サウンド"},
                                     {&MenuModalLayer::showSerialCode, "シリアルコード入力"},
                                     {&MenuModalLayer::showPush, "PUSU通知"},
                                     {&MenuModalLayer::showStorySkip, "ストーリー"}};
    for (const Case& c : cases) {
        (d->*c.show)();
        ASSERT_NE(d->getPage(), nullptr) << c.title;
        EXPECT_EQ(titleOf(d->getPage()), c.title);
        EXPECT_FALSE(d->getModalNode()->isVisible());
        // Half the height of 1136 plus 100, so each page sits at y = 668.
        EXPECT_FLOAT_EQ(d->getPage()->position().y, 1136.f / 2 + 100);
        // Closing a page both drops it and brings the menu panel back, ready for the next case.
        d->hideChildModalNode();
        EXPECT_EQ(d->getPage(), nullptr);
        EXPECT_TRUE(d->getModalNode()->isVisible());
    }
}

TEST_F(MenuTest, SoundSwitchesSaveAtOnceAndEffectsClickOnlyWhenSwitchedOn) {
    MenuModalLayer* d = open();
    d->showSetting();
    SoundManager* sound = SoundManager::getInstance();
    pf::Node* se = find(d->getPage(), "se/btn");
    pf::Node* bgm = find(d->getPage(), "bgm/btn");
    pf::Node* vibration = find(d->getPage(), "vibration/btn");
    EXPECT_EQ(face(se), "c_btn_on.png");

    // The setting changes before the click would sound: switching effects off is silent, and
    // switching them on again is heard.
    tapNode(se);
    EXPECT_FALSE(sound->getSeEnable());
    EXPECT_EQ(face(se), "c_btn_off.png");
    EXPECT_EQ(effects("click.mp3"), 0);
    tapNode(se);
    EXPECT_TRUE(sound->getSeEnable());
    EXPECT_EQ(effects("click.mp3"), 1);

    tapNode(bgm);
    EXPECT_FALSE(sound->getBgmEnable());
    EXPECT_EQ(face(bgm), "c_btn_off.png");
    tapNode(vibration);
    EXPECT_FALSE(sound->getVibrationEnable());
    EXPECT_EQ(face(vibration), "c_btn_off.png");
    // One click from turning effects back on and one each from the music and vibration switches,
    // which sound even when switching off.
    EXPECT_EQ(effects("click.mp3"), 3);
    // Only values already saved survive a reload, so this fails if the taps changed nothing but
    // memory.
    sound->reload();  // read back from the store
    EXPECT_FALSE(sound->getBgmEnable());
    EXPECT_FALSE(sound->getVibrationEnable());
}

TEST_F(MenuTest, NotificationRowsAreTheKindsOneToEightInOrder) {
    MenuModalLayer* d = open();
    d->showPush();
    pf::ui::ListView* list = listOf(d->getPage());
    // Row 0 is not a switch, so the eight kinds take rows 1 to 8 and a row's index is also its
    // PushType value.
    ASSERT_EQ(list->items().size(), 9u);
    PushManager* push = PushManager::getInstance();
    for (int i = 1; i <= 8; ++i) {
        const auto kind = static_cast<PushManager::PushType>(i);
        auto* text = dynamic_cast<pf::ui::Text*>(list->item(i)->childByName("text"));
        EXPECT_EQ(text->string(), PushManager::getTitle(kind));
        // Kinds 1 to 6 start switched on, 7 and 8 switched off.
        EXPECT_EQ(face(list->item(i)->childByName("btn")), i <= 6 ? "c_btn_on.png" : "c_btn_off.png") << i;
    }
    tapNode(list->item(0));
    EXPECT_EQ(effects("click.mp3"), 0);
    // Row 7 starts off and goes on, row 1 starts on and goes off, so both directions are covered.
    // Coin staying on shows that a switch changes only its own kind.
    tapNode(list->item(7));
    EXPECT_TRUE(push->getEnable(PushManager::PushType::Roulette));
    EXPECT_EQ(face(list->item(7)->childByName("btn")), "c_btn_on.png");
    tapNode(list->item(1));
    EXPECT_FALSE(push->getEnable(PushManager::PushType::Apple));
    EXPECT_TRUE(push->getEnable(PushManager::PushType::Coin));
    EXPECT_EQ(effects("click.mp3"), 2);
}

TEST_F(MenuTest, StorySkipSwitchFlipsTheSavedSetting) {
    MenuModalLayer* d = open();
    d->showStorySkip();
    pf::Node* btn = find(d->getPage(), "skip/btn");
    EXPECT_EQ(face(btn), "c_btn_off.png");
    tapNode(btn);
    // Read from the user's data and not from the button, so the setting itself is proved to have
    // changed along with the picture.
    EXPECT_TRUE(UserDataManager::getInstance()->isStorySkip());
    EXPECT_EQ(face(btn), "c_btn_on.png");
    EXPECT_EQ(effects("click.mp3"), 1);
}

TEST_F(MenuTest, TheGiftCodeBoxTakesTwentyCodePointsAndSendsOnlyText) {
    MenuModalLayer* d = open();
    d->showSerialCode();
    pf::ui::EditBox* box = d->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->placeholder(), "シリアルコードを入力してください");
    EXPECT_EQ(box->maxLength(), 20);
    EXPECT_EQ(box->returnType(), pf::ui::ReturnType::Done);
    EXPECT_FLOAT_EQ(box->contentSize().width, 440.f);  // the field's 480 less 40
    auto* send = dynamic_cast<pf::ui::Button*>(d->getPage()->childByName("btn"));
    ASSERT_NE(send, nullptr);
    // An empty box leaves nothing to send, so the button starts disabled.
    EXPECT_FALSE(send->isEnabled());

    std::vector<std::string> sent;
    d->setOnSendSerialCode([&sent](pf::RefCounted*, const std::string& text) { sent.push_back(text); });
    // Ten kana and ten digits fill the limit of 20, and XYZ is dropped. In UTF-8 that text is 10 ×
    // 3 + 10 = 40 bytes, so a limit counted in bytes would have cut it much earlier.
    EXPECT_EQ(pf::testing::typeText(box, "あいうえおかきくけこ1234567890XYZ"), 20u);
    EXPECT_EQ(box->getText(), "あいうえおかきくけこ1234567890");
    EXPECT_TRUE(send->isEnabled());
    tapNode(send);
    EXPECT_EQ(sent, (std::vector<std::string>{"あいうえおかきくけこ1234567890"}));
    EXPECT_EQ(effects("click.mp3"), 1);

    while (!box->getText().empty()) box->deleteBackward();
    // The handler is called directly with the emptied text, and the button has to go back to
    // disabled.
    d->editBoxTextChanged(box, "");
    EXPECT_FALSE(send->isEnabled());
}

TEST_F(MenuTest, GiftCodesRedeemOnceEachAndOnlyRealCodesAreMarked) {
    UserDataManager* user = UserDataManager::getInstance();
    const std::string secret = user->getSecretCode();
    // The balances are read beforehand, so the checks below compare differences and do not depend
    // on what a new user starts with.
    const int crystals = user->getHasCrystal();
    const int rare = user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare);
    // Counted after the reads above, so anything they may store is not put down to redeeming.
    const size_t keys = pf::testing::storeKeys().size();

    struct Case {
        std::string text;
        bool granted;
        const char* message;
    };
    // The second and third differ from a valid code only by a leading space or by case, so the
    // text is neither trimmed nor folded before the lookup. The others try markup, quotes and a
    // percent sign, and a text far longer than the box allows.
    const std::vector<Case> cases = {
        {"abc", false, "不正なコードです"},
        {" ARDELANE2026", false, "不正なコードです"},
        {"ardelane2026", false, "不正なコードです"},
        {"<a&b>\"'%n", false, "不正なコードです"},
        {std::string(100, 'A'), false, "不正なコードです"},
    };
    for (const Case& c : cases) {
        const MenuModalLayer::SerialResult r = MenuModalLayer::redeemSerialCode(c.text);
        EXPECT_EQ(r.granted, c.granted) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
    }
    EXPECT_EQ(pf::testing::storeKeys().size(), keys);  // refusals write nothing

    MenuModalLayer::SerialResult r = MenuModalLayer::redeemSerialCode("ARDELANE2026");
    EXPECT_TRUE(r.granted);
    EXPECT_EQ(r.message, "ギフトコードの特典を受け取りました\nクリスタル100個とダイヤ10個");
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    r = MenuModalLayer::redeemSerialCode("ARDELANE2026");
    EXPECT_FALSE(r.granted);
    EXPECT_EQ(r.message, "このコードは既に使用されています");
    // Still 100 more than at the start and not 200: the second try is refused before anything is
    // granted.
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);

    // The user's own secret code is redeemed through the same call as the table's codes, but gives
    // one rare medal and its own message.
    r = MenuModalLayer::redeemSerialCode(secret);
    EXPECT_TRUE(r.granted);
    EXPECT_EQ(r.message,
              "あなたのようなユーザーに\n出会えて嬉しいです！\n\nレアガチャメダル 1枚\nプレゼントいたします！");
    EXPECT_EQ(user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare), rare + 1);
    // The whole list holds this one event, so the ordinary code redeemed before it reported none,
    // and the event's fields do not contain the code.
    EXPECT_EQ(lines("analytics.event"), (std::vector<std::string>{"\"隠し機能\" \"-\" \"-\" 0"}));
    // The secret code is also good for one use only, and the medal count below stays at one more
    // than before.
    EXPECT_EQ(MenuModalLayer::redeemSerialCode(secret).message, "このコードは既に使用されています");
    EXPECT_EQ(user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare), rare + 1);

    // The code never reaches the trace or the log.
    for (const pf::TraceRecord& rec : pf::Trace::instance().records())
        EXPECT_EQ(rec.text.find(secret), std::string::npos) << rec.channel << " " << rec.text;
}

}  // namespace
