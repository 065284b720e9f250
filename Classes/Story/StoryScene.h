// StoryScene: the story player. Two speakers, one on each side, talk over a background; each
// line is typed letter by letter, a tap types five times faster and a tap after it shows the
// next line. Where the story was started decides what follows its last line. The screen is
// the root of "scenes/StoryScene.csb", made by its reader.
#pragma once

#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/Navigator.h"
#include "Framework/T_NodeReader.h"
#include "Manager/StoryData.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Label;
class Scene;
}  // namespace pf
class BaseStoryNode;

class StoryScene : public BaseScene, public pf::CallbackHandler, public StoryFrom {
public:
    static constexpr float kFastTimeScale = 5.f;
    static constexpr int kScaleTag = 7301;

    // kFrom and fromName: where a story was started (Framework/Navigator.h).

    static StoryScene* create() { return pf::createObject<StoryScene>(); }
    // An engine scene holding the story screen for the story id and origin.
    static pf::Scene* createScene(int storyId, kFrom from);
    // The first story of the game (the one after the second opening).
    static pf::Scene* createSceneWithFirstStory(kFrom from);

    bool init() override;
    void onEnter() override;
    void onTransitionInDone() override;
    ClickFn onLocateClickCallback(const std::string& name) override;

    void setStoryId(int storyId) { storyId_ = storyId; }
    int getStoryId() const { return storyId_; }
    void setFrom(kFrom from) { from_ = from; }
    kFrom getFrom() const { return from_; }

    void onTouch();
    void nextStory();
    // After the last line: by origin, the "continued" panel or the leaving at once (once).
    void end();
    // Leaves the screen by origin (once).
    void _end();
    void onClickClose();
    // The speaker node of a story character; an empty node for a value without one or a
    // character that cannot be made.
    static BaseStoryNode* getCharaNode(ConstEnum::StoryChara chara);

    int getState() const { return state_; }
    int getIndex() const { return index_; }
    bool isLeaving() const { return leaving_; }
    pf::Label* getTextLabel() const { return label_; }
    BaseStoryNode* getLeftNode() const { return leftNode_; }
    BaseStoryNode* getRightNode() const { return rightNode_; }

    StoryScene();

protected:
    ~StoryScene() override;

private:
    BaseStoryNode* placeSpeaker(bool left, ConstEnum::StoryChara chara);
    void showBackground(int bg);
    void startTyping();
    void showContinued();

    int state_ = 0;
    kFrom from_ = kFromOpening;
    int storyId_ = 0;
    int index_ = -1;
    int bg_ = -1;
    pf::Label* label_ = nullptr;
    pf::Node* textName_ = nullptr;
    int leftChara_ = 0;
    BaseStoryNode* leftNode_ = nullptr;
    int rightChara_ = 0;
    BaseStoryNode* rightNode_ = nullptr;
    std::vector<StoryData> lines_;
    pf::Node* iconNext_ = nullptr;
    pf::Node* leftContainer_ = nullptr;
    pf::Node* rightContainer_ = nullptr;
    bool leaving_ = false;
    bool endOnArrival_ = false;
};

class StorySceneReader : public T_NodeReader<StorySceneReader, StoryScene> {
public:
    StorySceneReader() {}
    ~StorySceneReader() override {}
};
