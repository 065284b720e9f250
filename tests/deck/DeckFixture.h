// The deck bar on the battle screen: the battle's player with a two-life deck, and helpers to
// reach the bar's balls, gauges and dialogs.
#pragma once

#include <string>

#include "Battle/DeckLayer.h"
#include "battle/BattleFixture.h"
#include "scene/Node.h"

namespace deck_test {

class DeckTest : public battle_test::BattleTest {
protected:
    void SetUp() override;

    // Two owned lives a and b; the deck is (a, b, 0, 0, 0).
    int a = 0;
    int b = 0;
    DeckLayer* bar() const { return screen()->getDeckLayer(); }
    pf::Node* ball(int slot) const;
    pf::Point ballPoint(int slot) const;
    // Fills the life's charge to what its skill needs.
    static void charge(int id);
    // The newest dialog of type T on the battle screen.
    template <class T>
    T* dialog() const {
        T* found = nullptr;
        for (pf::Node* child : screen()->children())
            if (auto* d = dynamic_cast<T*>(child)) found = d;
        return found;
    }
    std::string lastDialogText() const;
};

}  // namespace deck_test
