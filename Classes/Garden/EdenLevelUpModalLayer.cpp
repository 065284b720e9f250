#include "Garden/EdenLevelUpModalLayer.h"

void EdenLevelUpModalLayer::hide() {
    if (closing) return;
    closing = true;
    removeFromParent(true);
}
