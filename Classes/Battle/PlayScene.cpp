#include "Battle/PlayScene.h"

#include "Battle/DeckLayer.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"

pf::Scene* PlayScene::createScene() {
    return createScreenScene<PlaySceneReader>("PlayScene");
}

bool PlayScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    registerNodeReaders({
        {"FooterNodeReader", FooterNodeReader::getInstance},
        {"HeaderLayerReader", HeaderLayerReader::getInstance},
        {"EnemyStatusNodeReader", EnemyStatusNodeReader::getInstance},
        {"EnemyTimeNodeReader", EnemyTimeNodeReader::getInstance},
        {"DeckLayerReader", DeckLayerReader::getInstance},
        {"PlayCharaSelectCellLayerReader", PlayCharaSelectCellLayerReader::getInstance},
        {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
        {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
        {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
    });
    return true;
}
