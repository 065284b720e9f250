// EdenScene: the garden hub. The screen is the root of "scenes/EdenScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class EdenScene : public BaseScene, public pf::CallbackHandler {
public:
    static EdenScene* create() { return pf::createObject<EdenScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    static constexpr int kTagShopModal = 2;
    static constexpr int kTagPurchaseLoading = 3;

    // A purchase runs under a touch-blocking loading cover until the purchase listener
    // reports: completion closes the shop and thanks the player, cancellation or failure
    // only lifts the cover.
    void setupPurchaseEventListener();
    void showPurchaseLoading();
    void hidePurchaseLoading();
    void didPurchase();

    EdenScene() = default;

protected:
    ~EdenScene() override = default;
};

class EdenSceneReader : public T_NodeReader<EdenSceneReader, EdenScene> {
public:
    EdenSceneReader() {}
    ~EdenSceneReader() override {}
};
