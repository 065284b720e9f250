// The garden's way into the gacha: the gacha menu and the draw.
#include "Garden/EdenScene.h"

void EdenScene::onTapGacha() {}

void EdenScene::lotGacha(ConstEnum::GachaMode mode) { (void)mode; }
