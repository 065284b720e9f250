// BaseScene: the base of every screen. A screen is the root of its own scene file
// ("scenes/<Class>.csb"), made by its reader and wrapped in an engine scene. The base gives
// every screen the same services: the looping shared cloud, the login-bonus check, the
// sliding information banner, the red error text, the dark tutorial overlay with see-through
// holes, the bobbing tutorial arrow, the notification question and the garden help.
//
// Local z-orders of what the base adds: banner 3, tutorial overlay 4, its dialogs 5, error
// text 6 — an error shows over every dialog, a dialog over the overlay.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Framework/T_NodeReader.h"
#include "Manager/TutorialManager.h"
#include "base/Geometry.h"
#include "scene/ColorLayer.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

namespace pf {
class Sprite;
}

class BaseScene : public pf::ColorLayer {
public:
    // The arrow's turn: 0 up (and any value not listed), 1 down, 2 and 3 sideways.
    enum TutorialArrowDirection : int {};

    static constexpr int kZInfomation = 3;
    static constexpr int kZClipping = 4;
    static constexpr int kZModal = 5;
    static constexpr int kZError = 6;

    BaseScene();

    // An engine scene holding the screen `name`: registers the screen's reader under
    // name + "Reader", then the readers listed (in that order), loads "scenes/<name>.csb" and
    // adds its root. A file that does not load leaves the scene empty.
    template <class ScreenReader>
    static pf::Scene* createScreenScene(const std::string& name, std::initializer_list<NodeReaderEntry> readers = {});

    bool init() override;
    void onEnter() override;

    // When the tutorial is over and a bonus is due: refreshes the daily missions, grants and
    // records the day's reward, then shows its dialog; onClosed runs once it has closed (at
    // once when the dialog cannot be made). Otherwise nothing happens and onClosed is not run.
    void checkLoginBonus(const std::function<void()>& onClosed);

    // Slides "nodes/InfomationNode.csb" in from the top for 3 s; a tap on it closes it and
    // runs onTap once.
    void showInfomation(std::string text, const std::function<void()>& onTap);
    void hideInfomation();

    // "alert.mp3" and a red text in the middle of the screen for 1 s.
    void showError(std::string text);
    void hideError();

    // The tutorial overlay: dark (opacity 150, or the given one clamped to 0..255) except
    // over the holes. onTouch gets the overlay and the index of the hole a touch began in
    // (the touch then goes on to what lies under the hole), or -1 (the touch is swallowed).
    using ClippingTouch = std::function<void(pf::Node* overlay, int hole)>;
    void showBlackClipping(std::vector<pf::Node*> holes, const ClippingTouch& onTouch);
    void showClipping(float opacity, std::vector<pf::Node*> holes, const ClippingTouch& onTouch);
    void hideBlackClipping();
    pf::Node* getCurrentBlackClipping();

    // A bobbing arrow, not yet placed: the caller positions, names and adds it.
    pf::Sprite* showTutorialArrow(TutorialArrowDirection direction);
    // The common tutorial step on one button: the dark overlay with a hole the shape of the sheet
    // frame at `at`, and the downward arrow ("tutorial_arrow", z-order 5) `rise` above it.
    void showFrameSpotlightWithArrow(const std::string& frame, const pf::Point& at, float rise);

    // Asks for notifications until the player accepted once.
    void showPushModalLayer();
    void showHelpEdenModalLayer();

    const pf::Size& getVisibleSize() const { return visibleSize; }
    bool isCloudStarted() const { return cloudStarted; }

protected:
    ~BaseScene() override;

    pf::Size visibleSize;
    TutorialManager::Route currentTutorial;  // set by the screens that use it before reading
    bool cloudStarted = false;
};

template <class ScreenReader>
pf::Scene* BaseScene::createScreenScene(const std::string& name, std::initializer_list<NodeReaderEntry> readers) {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader(name + "Reader", ScreenReader::getInstance);
    registerNodeReaders(readers);
    if (pf::Node* root = pf::SceneLoader::load("scenes/" + name + ".csb")) scene->addChild(root);
    return scene;
}
