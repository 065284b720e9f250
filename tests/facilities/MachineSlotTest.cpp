// Buying a locked machine slot with crystals (the shipped prices: slot 1 costs 300).
#include <string>
#include <vector>

#include "Framework/SimpleModalLayer.h"
#include "Manager/LevelUpDataManager.h"
#include "garden/GardenFixture.h"

namespace {

using garden_test::GardenTest;

// Fixture with slot 1 locked in an entered garden. A purchase runs from the tap to either a
// refusal message or a question, and the crystals and the slot's status change on yes.
class MachineSlotTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
        // Locked after entering, so the slot is for sale whatever state the garden gave it.
        LevelUpDataManager::setStatus(1, LevelUpDataConst::Lock);
    }
    // Unlike a filter for open dialogs, this also lists messages that are closing, so old ones
    // have to be removed between cases.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (pf::Node* c : eden->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c)) {
                pf::Node* box = m->getModalNode() ? m->getModalNode()->childByName("container") : nullptr;
                out.push_back(box ? textOf(box->childByName("label")) : "<no panel>");
            }
        return out;
    }
    EdenScene* eden = nullptr;
};

TEST_F(MachineSlotTest, ASlotIsBoughtWithAtLeastItsPrice) {
    struct Case {
        int crystals;
        std::string message, question;
        int crystalsAfter, statusAfter;
    };
    // The cases sit around the price: 299 is one short and refused, 300 is enough and leaves 0,
    // and 1000 leaves 700. An empty text means that no such dialog is expected.
    const std::vector<Case> cases = {
        {299, "300クリスタル必要です", "", 299, LevelUpDataConst::Lock},
        {300, "", "300クリスタルを使用して\n増設しますか？", 0, LevelUpDataConst::Empty},
        {1000, "", "300クリスタルを使用して\n増設しますか？", 700, LevelUpDataConst::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crystals);
        // The case before may have bought the slot, so it is locked again.
        LevelUpDataManager::setStatus(1, LevelUpDataConst::Lock);
        user()->setCrystal(c.crystals, false);
        eden->onTapBuyLevelUpMachineBuy(1);
        EXPECT_EQ(messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        const auto asked = questions(eden);
        ASSERT_EQ(asked.size(), c.question.empty() ? 0u : 1u);
        if (!asked.empty()) {
            EXPECT_EQ(questionText(asked[0]), c.question);
            asked[0]->onPositive();
        }
        seconds(0.5);
        EXPECT_EQ(user()->getHasCrystal(), c.crystalsAfter);
        EXPECT_EQ(LevelUpDataManager::getStatus(1), c.statusAfter);
        // Iterates over a copy, because removing a child changes the garden's own list.
        for (pf::Node* child : std::vector<pf::Node*>(eden->children()))
            if (dynamic_cast<SimpleModalLayer*>(child)) child->removeFromParent();
    }
}

// Both questions are open before the first answer, so the second yes meets a slot already bought:
// 1000 becomes 700, not 400.
TEST_F(MachineSlotTest, TwoAnswersBuyTheSlotOnce) {
    user()->setCrystal(1000, false);
    eden->onTapBuyLevelUpMachineBuy(1);
    eden->onTapBuyLevelUpMachineBuy(1);
    const auto asked = questions(eden);
    ASSERT_EQ(asked.size(), 2u);
    asked[0]->onPositive();
    asked[1]->onPositive();
    seconds(0.5);
    EXPECT_EQ(user()->getHasCrystal(), 700);
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Empty);
}

// 10 crystals are more than a price of -1, so a plain "has enough" comparison would let the sale
// through; a balance of 11 would be its trace.
TEST_F(MachineSlotTest, ASlotWithoutAPriceIsNotForSale) {
    // The shipped table prices three slots; a fourth has no row (price -1).
    user()->setCrystal(10, false);
    eden->onTapBuyLevelUpMachineBuy(3);
    EXPECT_TRUE(questions(eden).empty());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(user()->getHasCrystal(), 10);
}

}  // namespace
