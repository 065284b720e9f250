// OpeningBaseScene: what the two openings share. Their own play lives in the subclasses.
#pragma once

#include "Framework/BaseScene.h"

class OpeningBaseScene : public BaseScene {
public:
    bool init() override { return BaseScene::init(); }

protected:
    OpeningBaseScene() = default;
    ~OpeningBaseScene() override = default;
};
