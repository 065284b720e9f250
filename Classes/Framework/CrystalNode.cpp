/*
 * Hands the looping base and the loader the same scene path.
 */
#include "Framework/CrystalNode.h"

namespace {
const char* const kCsb = "nodes/CrystalNode.csb";
}

CrystalNode::CrystalNode() : LoopingCurrencyNode(kCsb) {}

CrystalNode* CrystalNode::createFromCsb() {
    return loadAs<CrystalNode>(kCsb);
}
