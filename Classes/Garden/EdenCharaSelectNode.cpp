/*
 * Supplies the garden's rows to the shared life list. init registers the row's reader and loads
 * its sprite sheets before the base init, so both are ready when createCellNode loads a row.
 */
#include "Garden/EdenCharaSelectNode.h"

#include "Garden/EdenCharaSelectCellLayer.h"
#include "scenefile/SceneLoader.h"

bool EdenCharaSelectNode::init() {
    pf::SceneLoader::registerReader("EdenCharaSelectCellLayerReader", EdenCharaSelectCellLayerReader::getInstance);
    EdenCharaSelectCellLayer::loadSheets();
    return BaseCharaSelectNode::init();
}

void EdenCharaSelectNode::onEnter() {
    BaseCharaSelectNode::onEnter();
}

BaseCharaSelectCellLayer* EdenCharaSelectNode::createCellNode() {
    return dynamic_cast<EdenCharaSelectCellLayer*>(pf::SceneLoader::load(EdenCharaSelectCellLayer::kCsb));
}
