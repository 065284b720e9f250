#include "Gacha/CharaListModalLayer.h"

void CharaListModalLayer::hide() {
    if (closing) return;
    closing = true;
    removeFromParent(true);
}
