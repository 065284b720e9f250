#include "Garden/SpinModalLayer.h"

bool SpinModalLayer::hide() {
    if (closing) return true;
    closing = true;
    removeFromParent(true);
    return true;
}
