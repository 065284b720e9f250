/*
 * Builds the dialog by handing its scene file to initWithPanel(), whose result init() returns.
 */
#include "Framework/ReviewModalLayer.h"

ReviewModalLayer::~ReviewModalLayer() = default;

bool ReviewModalLayer::init() {
    return initWithPanel("nodes/ReviewModalNode.csb");
}
