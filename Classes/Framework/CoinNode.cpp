/*
 * Passes one scene file path to both looping base and loader.
 */
#include "Framework/CoinNode.h"

namespace {
const char* const kCsb = "nodes/CoinNode.csb";
}

CoinNode::CoinNode() : LoopingCurrencyNode(kCsb) {}

CoinNode* CoinNode::createFromCsb() {
    return loadAs<CoinNode>(kCsb);
}
