#include "Battle/DeckLayer.h"

bool DeckLayer::init() { return pf::Layer::init(); }

void DeckLayer::drawUseSkill(int slot, float remaining, float total) {
    (void)slot;
    (void)remaining;
    (void)total;
}

void DeckLayer::stopUseSkill(int slot) { (void)slot; }
