// BaseModalLayer: the base of every dialog. A full-screen layer dimmed to black at alpha
// 180 that takes every touch reaching it, so that nothing under an open dialog reacts, and
// the pop-in / pop-out of a panel by scaling. The dialog removes itself when it closes.
#pragma once

#include <functional>
#include <string>

#include "base/Geometry.h"
#include "scene/ColorLayer.h"

class BaseModalLayer : public pf::ColorLayer {
public:
    static BaseModalLayer* create() { return pf::createObject<BaseModalLayer>(); }

    bool init() override;
    // Installs the listener that swallows every touch on the dim layer; a subclass that
    // wants to react to those touches overrides it (the creation step calls the override).
    virtual void addListener();
    // The listener of a dialog that is no dim layer: every touch reaching `node` is taken
    // and goes no further.
    static void takeEveryTouch(pf::Node* node);

    // Scale 0 at once, 1.1 after 0.1 s, 1.0 after 0.2 s, then onShown (when set).
    void showWithScale(pf::Node* node, const std::function<void()>& onShown);
    // 1.1 after 0.1 s, 0 after 0.2 s, then onHidden (when set) and the whole dialog leaves
    // its parent.
    void hideWithScale(pf::Node* node, const std::function<void()>& onHidden);

    // Moves the panel in 0.3 s (overshooting a little) to `lift` above the middle of the
    // screen.
    void showWithSlide(pf::Node* node, float lift);
    // Stops what the panel is doing and moves it in 0.3 s (taking a run-up) one screen height
    // above the middle; then the whole dialog leaves its parent.
    void hideWithSlide(pf::Node* node);

    // Loads a panel file and adds it to the dialog ready for showWithScale: centred on the
    // screen, scale 0, its opacity passed down to its children. Null when the file does not
    // load.
    pf::Node* loadPanel(const std::string& path);

    const pf::Size& getVisibleSize() const { return visibleSize; }

    BaseModalLayer();

protected:
    ~BaseModalLayer() override;

    pf::Size visibleSize;
};
