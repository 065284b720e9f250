/*
 * Prepares the deck that the bar's tests start from and finds the bar's balls for them. The life
 * ids are 0 until SetUp has read them from the player's owned lives. The ball helpers go through
 * the current screen's bar, so a test has to enter the battle before it uses them.
 */
#include "deck/DeckFixture.h"

#include "Manager/UserDataManager.h"

namespace deck_test {

void DeckTest::SetUp() {
    BattleTest::SetUp();
    const pf::ValueList owned = UserDataManager::getInstance()->getHasCharaIds();
    // With fewer than two owned lives the setup stops here, before the list is indexed.
    ASSERT_GE(owned.size(), 2u);
    a = owned[0].toInt();
    b = owned[1].toInt();
    UserDataManager::getInstance()->setDeck(
        pf::ValueList{pf::Value(a), pf::Value(b), pf::Value(0), pf::Value(0), pf::Value(0)});
}

pf::Node* DeckTest::ball(int slot) const {
    return bar()->childByName("deck_ball_" + std::to_string(slot));
}

pf::Point DeckTest::ballPoint(int slot) const {
    // A ball's position is relative to the bar, so converting it through the bar keeps touches on
    // target after the bar has moved.
    return bar()->toWorldSpace(ball(slot)->position());
}

void DeckTest::charge(int id) {
    UserDataManager* user = UserDataManager::getInstance();
    user->setCharaSkillCharge(id, user->getCharaData(id).needSkillCharge);
}

}  // namespace deck_test
