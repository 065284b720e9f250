#include "Garden/EdenCharaSelectModalLayer.h"

void EdenCharaSelectModalLayer::hide() {
    if (closing) return;
    closing = true;
    removeFromParent(true);
}
