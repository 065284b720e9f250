// TutorialFukidashiNode: the tutorial guide, the angel who slides up from the bottom edge with
// a speech balloon over her head; the balloon shows the given lines one per tap. The guide
// claims every touch that reaches it. The caller says what happens once the lines are read.
//
// TutorialFukidashiOverlayLayer: the usual form, a full-screen layer that dims the screen,
// swallows every touch and holds one guide.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/RefCounted.h"
#include "scene/ColorLayer.h"
#include "scene/Node.h"

namespace pf {
class Label;
class Sprite;
class Timeline;
}  // namespace pf

class TutorialFukidashiNode : public pf::Node {
public:
    static constexpr const char* kChara = "images/tutorial/tutorial_chara.png";
    static constexpr const char* kFukidashi = "images/tutorial/tutorial_fukidashi.png";
    static constexpr const char* kAngelCsb = "nodes/AngelRaphaelNode.csb";

    static TutorialFukidashiNode* create(std::vector<std::string> lines);

    virtual const std::function<void(int)>& getOnCallbackShowText() const { return onShowText_; }
    virtual void setOnCallbackShowText(std::function<void(int)> fn) { onShowText_ = std::move(fn); }
    virtual const std::function<void(TutorialFukidashiNode*)>& getOnCallbackFinishText() const { return onFinish_; }
    virtual void setOnCallbackFinishText(std::function<void(TutorialFukidashiNode*)> fn) { onFinish_ = std::move(fn); }
    virtual bool init(std::vector<std::string> lines);
    using pf::Node::init;

    void onEnter() override;

    // Slides the angel in, then pops the balloon and shows the first line.
    void show();
    // Takes the guide away; at the end of the slide-out the given function runs when set,
    // else the guide removes itself.
    void hide(const std::function<void()>& callback);
    // The bare form, without a dimming layer: added to the screen at z-order `z` and shown; its
    // finish slides it away, runs `afterHide` and removes the guide.
    void addBareTo(pf::Node* screen, int z, std::function<void()> afterHide);
    void didShow();
    // The next line, or the finish callback (once) when none is left.
    void nextText();

    bool isReady() const { return ready_; }
    int shownIndex() const { return index_; }
    pf::Sprite* angel() const { return angel_; }
    pf::Sprite* balloon() const { return balloon_; }
    pf::Label* label() const { return label_; }

    TutorialFukidashiNode() = default;

protected:
    ~TutorialFukidashiNode() override;

private:
    std::function<void(int)> onShowText_;
    std::function<void(TutorialFukidashiNode*)> onFinish_;
    bool ready_ = false;
    std::vector<std::string> lines_;
    pf::Sprite* angel_ = nullptr;
    pf::Timeline* timeline_ = nullptr;  // retained
    pf::Sprite* balloon_ = nullptr;
    pf::Label* label_ = nullptr;
    int index_ = -1;
};

class TutorialFukidashiOverlayLayer : public pf::ColorLayer {
public:
    static TutorialFukidashiOverlayLayer* create(std::vector<std::string> lines);
    // Screens find a guide that is up by this tag (a step that finds one opens none).
    static constexpr int kTag = 999;
    static bool isUpOn(pf::Node* screen) { return screen != nullptr && screen->childByTag(kTag) != nullptr; }
    // The usual form of a tutorial step: the overlay with its lines, tagged and added to the
    // screen at z-order 5 but not shown yet; its finish hides it and runs `then` once the guide
    // has slid away.
    static TutorialFukidashiOverlayLayer* addTo(pf::Node* screen, std::vector<std::string> lines,
                                                std::function<void()> then = {});

    virtual const std::function<void(int)>& getOnCallbackShowText() const { return onShowText_; }
    virtual void setOnCallbackShowText(std::function<void(int)> fn) { onShowText_ = std::move(fn); }
    virtual const std::function<void(TutorialFukidashiOverlayLayer*)>& getOnCallbackFinishText() const {
        return onFinish_;
    }
    virtual void setOnCallbackFinishText(std::function<void(TutorialFukidashiOverlayLayer*)> fn) {
        onFinish_ = std::move(fn);
    }
    virtual bool init(std::vector<std::string> lines);
    using pf::ColorLayer::init;

    // Dims to opacity 150 in 0.2 s, then shows the guide.
    void show();
    // Hides the guide; when it has slid out the given function runs (when set) and the
    // overlay removes itself.
    void hide(const std::function<void()>& callback);

    TutorialFukidashiNode* guide() const { return guide_; }

    TutorialFukidashiOverlayLayer() = default;

protected:
    ~TutorialFukidashiOverlayLayer() override = default;

private:
    std::function<void(int)> onShowText_;
    std::function<void(TutorialFukidashiOverlayLayer*)> onFinish_;
    TutorialFukidashiNode* guide_ = nullptr;
};
