/*
 * Uses a single scene path for the looping base and the loader.
 */
#include "Framework/DiamondNode.h"

namespace {
const char* const kCsb = "nodes/DiamondNode.csb";
}

DiamondNode::DiamondNode() : LoopingCurrencyNode(kCsb) {}

DiamondNode* DiamondNode::createFromCsb() {
    return loadAs<DiamondNode>(kCsb);
}
