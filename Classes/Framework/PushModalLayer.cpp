/*
 * Builds the dialog by handing its scene file to initWithPanel(), whose result init() returns.
 */
#include "Framework/PushModalLayer.h"

PushModalLayer::~PushModalLayer() = default;

bool PushModalLayer::init() {
    return initWithPanel("nodes/PushModalNode.csb");
}
