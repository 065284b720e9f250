// TitleScene: the first screen. For now the least that launch needs: the scene made from
// "scenes/TitleScene.csb" through its registered reader.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class TitleScene : public pf::Layer, public pf::CallbackHandler {
public:
    static TitleScene* create() { return pf::createObject<TitleScene>(); }
    // An empty scene with the title's file loaded into it (its root is the TitleScene).
    static pf::Scene* createScene();

    bool init() override;

    TitleScene() = default;

protected:
    ~TitleScene() override = default;
};

class TitleSceneReader : public T_NodeReader<TitleSceneReader, TitleScene> {
public:
    TitleSceneReader() {}
    ~TitleSceneReader() override {}
};
