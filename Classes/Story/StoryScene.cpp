/*
 * Plays one story as a dialogue between a left and a right speaker. onEnter() loads the lines,
 * seats the first speakers and calls nextStory(), which sets up one line and lets startTyping()
 * reveal it letter by letter. state_ steers the touches: 1 while a line is being shown, 2 when it
 * waits for a tap, 3 once the story is ending. After the last line end() either leaves at once or
 * first shows the closing picture, and _end() picks the next screen by the origin. Id and origin
 * must be set before the scene is entered.
 */
#include "Story/StoryScene.h"

#include "Battle/StageSelectConst.h"
#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Framework/NodeText.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Story/BaseStoryNode.h"
#include "Story/StoryAngelNode.h"
#include "Story/StoryEnemyNode.h"
#include "Story/StoryGodEnemyNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryKemonoNode.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "files/Files.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "sched/Scheduler.h"

namespace {
const char* const kBgm = "eden.mp3";
const char* const kSeSkill = "skill.mp3";
const char* const kSeClick = "click.mp3";
constexpr float kFade = 0.5f;
constexpr float kSpeakerScale = 1.f;
constexpr float kListenerScale = 0.7f;
// 0x55 of 0xff is a third of full brightness, which dims the one who is listening.
const pf::Rgb kListenerTint(0x55, 0x55, 0x55);

// The scale belongs to the stage's scheduler, not to this scene, so it must be back at 1 whenever
// the story is left.
void setTimeScale(float scale) {
    pf::Stage::instance().scheduler().setTimeScale(scale);
}

// Passes a null parent on as null, so a lookup below a missing node needs no check of its own.
pf::Node* child(pf::Node* parent, const char* name) {
    return parent ? parent->childByName(name) : nullptr;
}
}  // namespace

pf::Scene* StoryScene::createSceneWithFirstStory(kFrom from) {
    return createScene(Const::OPENDING_ID_1 + 1, from);
}

pf::Scene* StoryScene::createScene(int storyId, kFrom from) {
    pf::Scene* scene = createScreenScene<StorySceneReader>(
        "StoryScene", {
                          {"StoryGodNodeReader", StoryGodNodeReader::getInstance},
                          {"StoryAngelNodeReader", StoryAngelNodeReader::getInstance},
                          {"StoryGodEnemyNodeReader", StoryGodEnemyNodeReader::getInstance},
                          {"StoryEnemyNodeReader", StoryEnemyNodeReader::getInstance},
                          {"StoryKemonoNodeReader", StoryKemonoNodeReader::getInstance},
                      });
    if (scene == nullptr) return nullptr;
    for (pf::Node* node : scene->children()) {
        if (auto* story = dynamic_cast<StoryScene*>(node)) {
            story->setStoryId(storyId);
            story->setFrom(from);
        }
    }
    pf::Trace::instance().record("story.open", std::to_string(storyId) + " " + fromName(from));
    return scene;
}

StoryScene::StoryScene() {
    SoundManager::getInstance()->preloadSoundEffect(kSeSkill);
}

StoryScene::~StoryScene() {
    // Covers a scene destroyed while a line was still being sped up; otherwise the next screen
    // would run fast.
    setTimeScale(1.f);
    SoundManager::getInstance()->unloadSoundEffect(kSeSkill);
}

bool StoryScene::init() {
    return BaseScene::init();
}

pf::CallbackHandler::ClickFn StoryScene::onLocateClickCallback(const std::string& name) {
    if (name == "onClickClose") return [this](pf::Node*) { onClickClose(); };
    return nullptr;
}

// Makes a new node for each call. A character without a node of its own, or whose scene file fails
// to load, gets a plain BaseStoryNode, because nextStory() uses its speaker without a null check.
// Character 0 takes this way without a warning.
BaseStoryNode* StoryScene::getCharaNode(ConstEnum::StoryChara chara) {
    using C = ConstEnum::StoryChara;
    BaseStoryNode* node = nullptr;
    const int value = static_cast<int>(chara);
    switch (chara) {
        case C::God:
            node = StoryGodNode::createWithCsb();
            break;
        case C::Angel:
            node = StoryAngelNode::createWithCsb();
            break;
        case C::EvilGodFirst:
            node = StoryGodEnemyNode::createWithCsb(0);
            break;
        case C::SinBoss1:
        case C::SinBoss2:
        case C::SinBoss3:
        case C::SinBoss4:
        case C::SinBoss5:
            node = StoryEnemyNode::createWithCsb(value);
            break;
        case C::EvilGodSecond:
            node = StoryGodEnemyNode::createWithCsb(1);
            break;
        case C::Beast:
            node = StoryKemonoNode::createWithCsb();
            break;
        default:
            break;
    }
    if (node == nullptr) {
        if (value != 0) pf::log(pf::LogLevel::Warn, "StoryScene", "no speaker for character " + std::to_string(value));
        node = BaseStoryNode::create();
    }
    return node;
}

void StoryScene::onEnter() {
    BaseScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Story);
    SoundManager::getInstance()->playBgm(kBgm);

    // The story counts as read from its start, so closing it early does not leave it unread.
    StoryDataManager* stories = StoryDataManager::getInstance();
    // A negative id names no story: there is nothing to have read.
    if (storyId_ >= 0) stories->setAlreadyReadStory(storyId_);
    state_ = 0;
    lines_ = stories->getStories(storyId_);

    pf::Node* bgText = childByName("bg_text");
    textName_ = child(bgText, "text_name");
    iconNext_ = child(bgText, "icon_next");
    pf::Node* charaContainer = childByName("chara_container");
    leftContainer_ = child(charaContainer, "left_container");
    rightContainer_ = child(charaContainer, "right_container");

    // Made only once, so entering again reuses the label. It leaves 40 free on the left and right:
    // a text box of 640 by 300 gives a label of 560 by 140, centred at (320, 155).
    if (label_ == nullptr) {
        const pf::Size box = bgText ? bgText->contentSize() : getVisibleSize();
        label_ = pf::Label::create("", Const::FONT_NORMAL_NAME, 30.f, pf::Size(box.width - 80.f, box.height - 160.f),
                                   pf::HAlign::Left, pf::VAlign::Top);
        label_->setLineHeight(46.f);
        label_->setPosition(pf::Point(box.width / 2.f, box.height / 2.f + 5.f));
        if (bgText != nullptr) {
            bgText->addChild(label_);
        } else {
            addChild(label_);
        }
    }
    setNodeText(textName_, "");
    if (iconNext_ != nullptr) iconNext_->setVisible(false);
    if (leftContainer_ != nullptr) leftContainer_->removeChildren();
    if (rightContainer_ != nullptr) rightContainer_->removeChildren();
    // Cleared together with the containers, since the node pointers must not outlive the children
    // just removed.
    leftChara_ = rightChara_ = 0;
    leftNode_ = rightNode_ = nullptr;

    // The first two speakers, each on the side of their first line.
    for (const StoryData& line : lines_) {
        // A character already seated on one side is not seated on the other: with character 1
        // left, 1 right and 2 right, the second line is passed over and 2 takes the right side.
        // Character 0 equals the cleared side values, so it is left for nextStory() to place.
        if (leftNode_ != nullptr && rightNode_ != nullptr) break;
        const int chara = static_cast<int>(line.chara);
        if (line.isLeft && chara != rightChara_) {
            if (leftNode_ == nullptr) placeSpeaker(true, line.chara);
        } else if (chara != leftChara_) {
            if (rightNode_ == nullptr) placeSpeaker(false, line.chara);
        }
    }

    // The press itself counts as the tap; no release is waited for.
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch*) {
        onTouch();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);

    if (lines_.empty()) {
        // Nothing to show: the story ends once it has fully arrived.
        endOnArrival_ = true;
        return;
    }
    nextStory();
}

// An empty story ends here rather than in onEnter(), so that its own scene change does not start
// while this scene is still arriving. The flag is cleared first, so it ends only once.
void StoryScene::onTransitionInDone() {
    BaseScene::onTransitionInDone();
    if (!endOnArrival_) return;
    endOnArrival_ = false;
    end();
}

// Replaces whoever stood on that side and updates the side's node and character together;
// nextStory() compares that character to see whether a new node is needed.
BaseStoryNode* StoryScene::placeSpeaker(bool left, ConstEnum::StoryChara chara) {
    pf::Node* container = left ? leftContainer_ : rightContainer_;
    BaseStoryNode* node = getCharaNode(chara);
    if (container != nullptr) {
        container->removeChildren();
        container->addChild(node);
    }
    (left ? leftNode_ : rightNode_) = node;
    (left ? leftChara_ : rightChara_) = static_cast<int>(chara);
    return node;
}

void StoryScene::showBackground(int bg) {
    // bg_ changes only after the picture was really set, so a background that failed is tried
    // again when a later line asks for it.
    if (bg == bg_) return;
    const std::string file = "images/common/c_bg_" + std::to_string(bg) + ".jpg";
    auto* sprite = dynamic_cast<pf::Sprite*>(childByName("bg"));
    if (!pf::Files::instance().exists(pf::Files::instance().resolve(file)) || sprite == nullptr ||
        !sprite->setImage(file)) {
        pf::log(pf::LogLevel::Warn, "StoryScene", "no background " + file + "; the previous one stays");
        return;
    }
    bg_ = bg;
}

void StoryScene::nextStory() {
    // The character of the line now being left, or -1 when there is none, as before the first
    // line.
    const int previous =
        index_ >= 0 && index_ < static_cast<int>(lines_.size()) ? static_cast<int>(lines_[index_].chara) : -1;
    ++index_;
    if (index_ >= static_cast<int>(lines_.size())) {
        end();
        return;
    }
    const StoryData& line = lines_[index_];
    const int chara = static_cast<int>(line.chara);
    if (iconNext_ != nullptr) {
        iconNext_->stopAllActions();
        iconNext_->setVisible(false);
    }
    state_ = 1;
    showBackground(line.bg);

    const bool left = line.isLeft;
    int& sideChara = left ? leftChara_ : rightChara_;
    // The null check matters for character 0, which equals an empty side's value although no node
    // stands there. A new node starts at listener size, so that it can grow into its part.
    if (sideChara != chara || (left ? leftNode_ : rightNode_) == nullptr) {
        placeSpeaker(left, line.chara)->setScale(kListenerScale);
    }
    // Read only now, because placeSpeaker() may just have replaced one of these nodes.
    BaseStoryNode* speaker = left ? leftNode_ : rightNode_;
    BaseStoryNode* other = left ? rightNode_ : leftNode_;
    if (other != nullptr) other->idle();
    speaker->idle();

    speaker->setColor(pf::Rgb::White);
    if (other != nullptr) other->setColor(kListenerTint);

    // Sizes change only when another character speaks. Stopping by tag ends a resize still under
    // way without touching the nodes' other actions.
    if (chara != previous) {
        speaker->stopAllActionsByTag(kScaleTag);
        if (other != nullptr) other->stopAllActionsByTag(kScaleTag);
        // On the first line the sizes are set at once; later changes take 0.1 seconds.
        if (previous == -1) {
            speaker->setScale(kSpeakerScale);
            if (other != nullptr) other->setScale(kListenerScale);
        } else {
            pf::Action* grow = pf::ScaleTo::create(0.1f, kSpeakerScale);
            grow->setTag(kScaleTag);
            speaker->runAction(grow);
            if (other != nullptr) {
                pf::Action* shrink = pf::ScaleTo::create(0.1f, kListenerScale);
                shrink->setTag(kScaleTag);
                other->runAction(shrink);
            }
        }
    }
    pf::Node* speakingContainer = left ? leftContainer_ : rightContainer_;
    pf::Node* otherContainer = left ? rightContainer_ : leftContainer_;
    // The speaker's side is drawn over the listener's where the two overlap.
    if (speakingContainer != nullptr) speakingContainer->setZ(1);
    if (otherContainer != nullptr) otherContainer->setZ(0);

    // Only the god has faces, and his line's animation id is the face number. The cast skips the
    // plain node that stands in when his scene file fails to load.
    if (line.chara == ConstEnum::StoryChara::God) {
        if (auto* god = dynamic_cast<StoryGodNode*>(speaker)) god->setFace(line.charaAnimationId);
    }

    setNodeText(textName_, line.name);
    // Drops whatever the previous line left running on the label. The new text then stays
    // invisible for 0.3 seconds, until startTyping() has hidden its letters one by one.
    label_->stopAllActions();
    label_->setString(line.text);
    label_->setOpacity(0);
    label_->runAction(pf::Sequence::create({pf::Delay::create(0.3f), pf::Call::create([this] { startTyping(); })}));
}

void StoryScene::startTyping() {
    label_->setOpacity(255);
    const size_t n = label_->letterCount();
    for (size_t i = 0; i < n; ++i) {
        pf::Node* letter = label_->letter(i);
        if (letter == nullptr) continue;  // a line break has no letter, but takes its time
        letter->setVisible(false);
        // Letter i appears after i times 0.05 seconds, so in a text of 20 letters the last one
        // shows at 0.95 seconds and the line is finished at 1.2.
        letter->runAction(pf::Sequence::create({pf::Delay::create(static_cast<float>(i) * 0.05f), pf::Show::create()}));
    }
    label_->runAction(pf::Sequence::create({
        pf::Delay::create(static_cast<float>(n) * 0.05f + 0.2f),
        pf::Call::create([this] {
            state_ = 2;
            // Speeding up lasts for one line only; the next starts at normal speed.
            setTimeScale(1.f);
            // The last line gets no icon: at index 4 of 5 lines, 5 < 5 fails. A tap there still
            // calls nextStory(), which then ends the story.
            if (index_ + 1 < static_cast<int>(lines_.size()) && iconNext_ != nullptr) {
                iconNext_->setVisible(true);
                iconNext_->runAction(pf::RepeatForever::create(pf::Blink::create(1.5f, 2)));
            }
        }),
    }));
}

// A tap during typing speeds the line up instead of skipping it; only a tap on a finished line
// moves on. In the other states just the click is heard.
void StoryScene::onTouch() {
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    if (state_ == 1) {
        setTimeScale(kFastTimeScale);
    } else if (state_ == 2) {
        nextStory();
    }
}

// Runs once, since state_ 3 turns later calls away. The opening, the story list and the final
// stage leave directly; the other origins show the closing picture first.
void StoryScene::end() {
    if (state_ == 3) return;
    state_ = 3;
    setTimeScale(1.f);
    switch (from_) {
        case kFromOpening:
        case kFromStoryList:
        case kFromFinalStage:
            _end();
            return;
        case kFromBeforeStage:
        case kFromAfterStage:
        case kFromEnding:
            showContinued();
            return;
    }
}

void StoryScene::showContinued() {
    pf::Node* continued = childByName("continued");
    pf::Node* bg = child(continued, "bg");
    auto* text = dynamic_cast<pf::Sprite*>(child(continued, "text"));
    // The closing picture is optional: if one of its nodes is missing, the story leaves at once.
    if (continued == nullptr || bg == nullptr || text == nullptr) {
        _end();
        return;
    }
    continued->setVisible(true);
    if (from_ == kFromEnding) text->setFrame("story_fin.png");
    text->setVisible(true);
    // Starts flat, so that the text can spring open to 1.2 times its height and settle at 1.
    text->setScale(1.f, 0.f);
    // The text's 0.1 second spring runs on its own node beside this sequence, so _end() comes
    // after 0.2 + 0.5 + 1.1 = 1.8 seconds.
    bg->runAction(pf::Sequence::create({
        pf::FadeTo::create(0.2f, 180),
        pf::Delay::create(0.5f),
        pf::Call::create([text] {
            SoundManager::getInstance()->playSoundEffect(kSeSkill);
            text->runAction(pf::Sequence::create({
                pf::ScaleTo::create(0.05f, 1.f, 1.2f),
                pf::ScaleTo::create(0.05f, 1.f),
            }));
        }),
        pf::Delay::create(1.1f),
        pf::Call::create([this] { _end(); }),
    }));
}

void StoryScene::_end() {
    // The close button can come in while the closing picture still runs towards its own _end()
    // call. Only the first one counts; a second would start another scene change and, from the
    // opening, move the tutorial route on twice.
    if (leaving_) return;
    leaving_ = true;
    state_ = 3;
    setTimeScale(1.f);
    pf::Trace::instance().record("story.end", std::to_string(storyId_) + " " + fromName(from_));
    switch (from_) {
        case kFromOpening:
            TutorialManager::getInstance()->nextRoute();
            UtilTransition::fade(Navigator::toStageSelect(StageSelectConst::Mode::First), kFade);
            return;
        case kFromStoryList:
            // Pops instead of replacing, going back to the screen below this one on the scene
            // stack.
            UtilTransition::popFade(kFade);
            return;
        case kFromAfterStage:
            UtilTransition::fade(Navigator::toStageSelect(StageSelectConst::Mode::Next), kFade);
            return;
        case kFromFinalStage:
            // Chains into a second StoryScene for the ending; with kFromEnding as its origin, that
            // one closes with the "story_fin.png" picture and leads to the title.
            UtilTransition::fade(createScene(Const::ENDING_ID, kFromEnding), kFade);
            return;
        case kFromEnding:
            UtilTransition::fade(Navigator::toTitle(), kFade);
            return;
        case kFromBeforeStage:
            UtilTransition::fade(Navigator::toBattle(), kFade);
            return;
    }
}

// Calls _end() rather than end(), so closing works in the middle of a line and skips the closing
// picture.
void StoryScene::onClickClose() {
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    _end();
}
