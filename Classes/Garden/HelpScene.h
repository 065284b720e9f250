// HelpScene: the questions and answers, pushed over the garden from the menu. A tap on a
// question slides the list out to the left and the question with its answer in from the
// right; back slides them back; close pops the screen. Taps are ignored while a page slides.
// The screen is the root of "scenes/HelpScene.csb", made by its reader.
#pragma once

#include <vector>

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "Manager/HelpTableData.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class HelpScene : public BaseScene, public pf::CallbackHandler {
public:
    static HelpScene* create() { return pf::createObject<HelpScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;
    void onEnter() override;
    ClickFn onLocateClickCallback(const std::string& callbackName) override;

    void showDetail(int id);
    void onClickBack(pf::Node* sender);
    // Pops the screen once: a second tap in the same frame would pop the garden below too.
    void onClickClose(pf::Node* sender);

    bool isSliding() const { return sliding; }

    HelpScene() = default;

protected:
    ~HelpScene() override = default;

private:
    void setButtonsVisible(bool close, bool back);

    bool sliding = false;
    bool built = false;
    bool closing = false;
};

class HelpSceneReader : public T_NodeReader<HelpSceneReader, HelpScene> {
public:
    HelpSceneReader() {}
    ~HelpSceneReader() override {}
};
