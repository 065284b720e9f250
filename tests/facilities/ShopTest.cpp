// The shop in the garden: its rows, and a purchase from the buy button to the thanks
// message, through the purchase listener and the store stand-in.
#include <string>
#include <vector>

#include "Framework/LoadingModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/GodMenuLayer.h"
#include "Garden/ShopModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "SDK/PurchaseEventConst.h"
#include "SDK/PurchaseEventHandler.h"
#include "SDK/ServiceSettings.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "garden/GardenFixture.h"
#include "scene/Label.h"
#include "store/KeyValueStore.h"
#include "testing/StoreScript.h"
#include "ui/ListView.h"

namespace {

using garden_test::GardenTest;

// Row 3 sells 100 crystals for 1,200 yen; row 5 is a once-only big pack; row 7 a pack of
// diamonds; row 9 has no store product.
constexpr const char* kShop = R"({"data":[
 {"id":3,"title":"T","sub_title":"S","product_id":"p3","price":1200,"is_first":0,"is_big":0,
  "item_0":"クリスタル","item_id_0":3,"value_0":100,"item_1":"","item_id_1":0,"value_1":0},
 {"id":5,"title":"Pack","sub_title":"","product_id":"p5","price":360,"is_first":1,"is_big":1,
  "item_0":"クリスタル","item_id_0":3,"value_0":300,"item_1":"","item_id_1":0,"value_1":0},
 {"id":7,"title":"D","sub_title":"","product_id":"p7","price":600,"is_first":0,"is_big":0,
  "item_0":"ダイヤ","item_id_0":2,"value_0":100,"item_1":"","item_id_1":0,"value_1":0},
 {"id":9,"title":"N","sub_title":"","product_id":"","price":100,"is_first":0,"is_big":0,
  "item_0":"クリスタル","item_id_0":3,"value_0":1,"item_1":"","item_id_1":0,"value_1":0}
]})";

// The same text is expected after a completed purchase and after a bare completion event.
const char* const kThanks = "ご購入ありがとうございます\n引き続きお楽しみください";

class ShopTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // Written as it stands, because kShop is already a whole document with its "data" array.
        ASSERT_TRUE(pf::Files::instance().writeText(pf::Files::instance().writablePath() + "dtsh", kShop));
        BaseLoadDataManager::clearDocumentCache();
        script.reset();
        script.setDelay(0);
        ServiceSettings::setStorePublicKey(pf::testing::StoreScript::publicKey());
        // The listener and the key are in place before init, so the store has both from the start.
        store.setListener(&handler);
        store.init(nullptr);
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
        // Starting from 0 lets the tests read a grant directly from the balance.
        user()->setCrystal(0, false);
    }
    void TearDown() override {
        // The handler is a member and dies with the fixture while the store lives on, so the store
        // must let go of it first.
        store.setListener(nullptr);
        script.reset();
        GardenTest::TearDown();
    }

    ShopModalLayer* openShop() {
        eden->showShopModal();
        seconds(0.5);
        return dynamic_cast<ShopModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagShopModal));
    }
    static std::vector<pf::ui::Widget*> rows(ShopModalLayer* shop) {
        auto* list = dynamic_cast<pf::ui::ListView*>(shop->getModalNode()->childByName("list_view"));
        return list ? list->items() : std::vector<pf::ui::Widget*>{};
    }
    bool covered() const { return eden->childByTag(EdenScene::kTagPurchaseLoading) != nullptr; }
    // The texts of the message dialogs on the garden screen.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (pf::Node* c : eden->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c)) {
                pf::Node* box = m->getModalNode() ? m->getModalNode()->childByName("container") : nullptr;
                out.push_back(box ? textOf(box->childByName("label")) : "<no panel>");
            }
        return out;
    }
    bool shopOpen() const {
        return dynamic_cast<ShopModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagShopModal)) !=
               nullptr;
    }

    PurchaseEventHandler handler;
    pf::billing::Store& store = pf::billing::Store::instance();
    pf::testing::StoreScript& script = pf::testing::StoreScript::instance();
    EdenScene* eden = nullptr;
};

TEST_F(ShopTest, RowsFollowTheTableWithoutTheOnceOnlyPacksBought) {
    ShopModalLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusShop);
    struct Row {
        std::string title, subTitle, price;
        bool balloon;
    };
    const std::vector<Row> expected = {{"T", "S", "￥1,200", false},
                                       {"Pack", "", "￥360", true},
                                       {"D", "", "￥600", false},
                                       {"N", "", "￥100", false}};
    std::vector<pf::ui::Widget*> shown = rows(shop);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(textOf(shown[i]->childByName("title")), expected[i].title);
        EXPECT_EQ(textOf(shown[i]->childByName("sub_title")), expected[i].subTitle);
        EXPECT_EQ(textOf(shown[i]->childByName("price")->childByName("text")), expected[i].price);
        EXPECT_EQ(shown[i]->childByName("fukidashi") != nullptr, expected[i].balloon);
    }

    user()->setAlreadyBuyItem(5);
    eden->onClickClose(nullptr);
    seconds(0.5);
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    shown = rows(shop);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(textOf(shown[1]->childByName("title")), "D");
}

TEST_F(ShopTest, ACompletedPurchaseGrantsOnceClosesTheShopAndThanks) {
    ShopModalLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The outcome has to be scripted before the tap that starts the purchase.
    script.nextSucceeds();
    // The callback takes the row's id from the table, not its position in the list.
    shop->getOnClickItem()(shop, 3);
    EXPECT_TRUE(covered());
    steps(3);
    seconds(0.5);
    EXPECT_EQ(user()->getHasCrystal(), 100);
    EXPECT_FALSE(covered());
    EXPECT_FALSE(shopOpen());
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    EXPECT_EQ(messages(), std::vector<std::string>{kThanks});
}

// The next launch finds the store's record in the home: its order ids go on, so the
// new order is not taken for the one already granted.
TEST_F(ShopTest, ASecondSessionsPurchaseIsGrantedAndThanked) {
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        if (session == 2) {
            script.reset();
            script.setDelay(0);
            store.setListener(&handler);
            store.init(nullptr);
            pf::KeyValueStore::instance().reopen();
            user()->reset();
        }
        ShopModalLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        shop->getOnClickItem()(shop, 3);
        steps(3);
        seconds(0.5);
        EXPECT_EQ(user()->getHasCrystal(), 100 * session);
        EXPECT_FALSE(covered());
        EXPECT_EQ(messages(), std::vector<std::string>{kThanks});
        for (pf::Node* child : std::vector<pf::Node*>(eden->children()))
            if (dynamic_cast<SimpleModalLayer*>(child)) child->removeFromParent();
    }
    EXPECT_EQ(store.consumedOrders().size(), 1u);  // this session's one
    EXPECT_TRUE(store.owned().empty());
}

// Crystals are held in 32 bits: what would pass 2,147,483,647 is refused with the cap's
// text before the store is asked, since it would be paid for and lost.
TEST_F(ShopTest, APurchaseWhoseCrystalsCannotBeHeldIsRefusedBeforeTheStoreCharges) {
    struct Case {
        int held;
        bool sold;
    };
    for (const Case c : {Case{2147483600, false}, Case{2147483547, true}}) {
        SCOPED_TRACE(c.held);
        user()->setCrystal(c.held, false);
        pf::Trace::instance().clear();
        ShopModalLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        shop->getOnClickItem()(shop, 3);
        auto* error = dynamic_cast<pf::Label*>(eden->childByName("error_label"));
        EXPECT_EQ(error != nullptr && error->string() == "クリスタルがいっぱいです", !c.sold);
        EXPECT_EQ(covered(), c.sold);
        steps(3);
        seconds(0.5);
        EXPECT_EQ(pf::Trace::instance().has("billing.purchase", "p3"), c.sold);
        EXPECT_EQ(user()->getHasCrystal(), c.sold ? 2147483647 : c.held);
        EXPECT_EQ(messages(), c.sold ? std::vector<std::string>{kThanks} : std::vector<std::string>{});
        EXPECT_TRUE(store.owned().empty());
        for (pf::Node* child : std::vector<pf::Node*>(eden->children()))
            if (dynamic_cast<SimpleModalLayer*>(child)) child->removeFromParent();
        if (shopOpen()) eden->onClickClose(nullptr);
        seconds(1.5);
    }
}

TEST_F(ShopTest, ACancelledOrFailedPurchaseOnlyLiftsTheCover) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "fail");
        ShopModalLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        if (cancel)
            script.nextCanceled();
        else
            script.nextFails();
        shop->getOnClickItem()(shop, 3);
        EXPECT_TRUE(covered());
        seconds(0.5);
        EXPECT_FALSE(covered());
        EXPECT_TRUE(shopOpen());
        EXPECT_EQ(eden->getStatus(), EdenScene::kStatusShop);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(user()->getHasCrystal(), 0);
        eden->onClickClose(nullptr);
        seconds(0.5);
    }
}

TEST_F(ShopTest, APurchaseTheStoreNeverAnswersLiftsTheCoverAfterAMinute) {
    ShopModalLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    script.nextUnanswered();
    shop->getOnClickItem()(shop, 3);
    // The two steps bracket the limit: the cover is still up at 59 s and gone at 60.5 s.
    seconds(59);
    EXPECT_TRUE(covered());
    seconds(1.5);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(shopOpen());
    EXPECT_EQ(user()->getHasCrystal(), 0);
    EXPECT_TRUE(messages().empty());
    // A completion that comes after all still thanks the player.
    pf::Stage::instance().events().dispatch(PurchaseEventConst::Complated);
    seconds(0.5);
    // The thanks hangs on the completion event alone, so it appears even though the cover has
    // already gone.
    EXPECT_EQ(messages(), std::vector<std::string>{kThanks});
}

// Three ways for a row to sell nothing: 5 is a once-only pack already owned, 9 has an empty
// product id, and 42 is not in the table.
TEST_F(ShopTest, ARowThatSellsNothingStartsNoPurchase) {
    ShopModalLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    user()->setAlreadyBuyItem(5);  // bought meanwhile: the row no longer resolves
    for (int rowId : {5, 9, 42}) {
        SCOPED_TRACE(rowId);
        // A success is lined up on purpose: if a purchase did start, it would show as crystals and
        // a thanks message.
        script.nextSucceeds();
        shop->getOnClickItem()(shop, rowId);
        EXPECT_FALSE(covered());
        seconds(0.5);
        EXPECT_EQ(user()->getHasCrystal(), 0);
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(shopOpen());
    }
}

TEST_F(ShopTest, ACompletionWithAnotherDialogOpenLeavesItAndItsStatus) {
    struct Case {
        const char* name;
        int status;
    };
    for (const Case c : {Case{"upgrade panel", EdenScene::kStatusLevelUp}, Case{"roulette", EdenScene::kStatusSpin}}) {
        SCOPED_TRACE(c.name);
        if (c.status == EdenScene::kStatusLevelUp)
            eden->showFridgeLevelUpModal();
        else
            eden->onSpin();
        seconds(0.5);
        ASSERT_EQ(eden->getStatus(), c.status);
        pf::Node* dialog = eden->getModalContainer()->childByTag(EdenScene::kTagModal);
        ASSERT_NE(dialog, nullptr);
        eden->showPurchaseLoading();
        pf::Stage::instance().events().dispatch(PurchaseEventConst::Complated);
        seconds(0.5);
        EXPECT_FALSE(covered());
        EXPECT_EQ(eden->getStatus(), c.status);
        EXPECT_EQ(eden->getModalContainer()->childByTag(EdenScene::kTagModal), dialog);
        EXPECT_EQ(messages(), std::vector<std::string>{kThanks});
        for (pf::Node* child : std::vector<pf::Node*>(eden->children()))
            if (dynamic_cast<SimpleModalLayer*>(child)) child->removeFromParent();
        eden->getModalContainer()->removeChildren();
        eden->setStatus(EdenScene::kStatusIdle);
    }
}

}  // namespace

namespace {

TEST_F(ShopTest, TheShopOpensFromTheGodMenuAndTheBuildingButNotDuringTheTutorial) {
    GodMenuLayer* menu = GodMenuLayer::create();
    ASSERT_NE(menu, nullptr);
    menu->setDelegate(eden);
    eden->getModalContainer()->addChild(menu);
    const int clicks = effectsPlayed("click.mp3");
    // Looks the handler up by its name and calls it with no sender, as a tap on the menu's shop
    // button would reach it.
    menu->onLocateClickCallback("onClickShop")(nullptr);
    EXPECT_EQ(effectsPlayed("click.mp3"), clicks + 1);
    // The menu takes itself out of the modal container when it hands over to the shop.
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_TRUE(shopOpen());
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusShop);
    eden->onClickClose(nullptr);
    seconds(0.5);

    // On a tutorial route the tap on the building is ignored and the status stays idle; once the
    // route is RouteEnd the same tap opens the shop.
    eden->changeCurrentTutorial(9);
    eden->onTapShop();
    seconds(0.5);
    EXPECT_FALSE(shopOpen());
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusIdle);
    eden->changeCurrentTutorial(TutorialManager::RouteEnd);
    eden->onTapShop();
    seconds(0.5);
    EXPECT_TRUE(shopOpen());
}

}  // namespace
