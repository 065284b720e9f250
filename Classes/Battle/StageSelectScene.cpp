/*
 * Lets the player pick the next sin on a stone tablet and sets up the battle or story that
 * follows. onEnter() dresses the balls from the player's route and clears, the tablet then rises,
 * and taps on balls count only after that. A tap is classified by startFor(), confirmed in a
 * dialog, and carried out by start(), which writes the new position and leaves through leaveTo().
 * `status_` steers it all: 1 during the entrance, 2 when ready, 3 while the story list is open.
 * `mode_` must be set before the scene is entered.
 */
#include "Battle/StageSelectScene.h"

#include <cstdlib>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/BaseMenuModalLayer.h"
#include "Framework/HeaderLayer.h"
#include "Framework/Navigator.h"
#include "Framework/NodeText.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Story/StoryModalLayer.h"
#include "Story/TutorialFukidashiNode.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "scene/FadeTransition.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {
using StageSelectConst::Mode;
const char* const kSeSekiban = "sekiban.mp3";
const char* const kSeClick = "click.mp3";
const char* const kBgm = "eden.mp3";
constexpr float kFade = 0.5f;
constexpr const char* kBallPrefix = "btn_ball_";

// Sin 3 gives "ss_ball_3_empty.png". The same frame serves as the picture of an uncleared ball and
// as the glow on the current one.
std::string emptyBallFrame(int tsumi) {
    return "ss_ball_" + std::to_string(tsumi) + "_empty.png";
}

pf::Node* child(pf::Node* parent, const char* name) {
    // Passing null through lets lookups be nested, as in getBall(): a missing step simply makes
    // the end result null.
    return parent ? parent->childByName(name) : nullptr;
}

void showNode(pf::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}
}  // namespace

pf::Scene* StageSelectScene::createScene(StageSelectConst::Mode mode) {
    pf::Scene* scene = createScreenScene<StageSelectSceneReader>("StageSelectScene");
    if (scene == nullptr) return nullptr;
    // The screen is one of the scene's children, so it is searched for there. It gets its mode now
    // because onEnter() already decides by it which balls and buttons to show.
    for (pf::Node* node : scene->children()) {
        if (auto* select = dynamic_cast<StageSelectScene*>(node)) select->setMode(mode);
    }
    return scene;
}

StageSelectScene::StageSelectScene() {
    SoundManager::getInstance()->preloadSoundEffect(kSeSekiban);
}

StageSelectScene::~StageSelectScene() {
    SoundManager::getInstance()->unloadSoundEffect(kSeSekiban);
}

bool StageSelectScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("HeaderLayerReader", HeaderLayerReader::getInstance);
    return true;
}

void StageSelectScene::setMode(StageSelectConst::Mode mode) {
    mode_ = mode;
    // Kept apart from the mode because onEnter() may change the mode to AllClear, while
    // confirmText() and leaveTo() still need to know that the garden lies below. The flag is not
    // cleared when another mode is set.
    if (mode == Mode::Garden) fromGarden_ = true;
}

pf::CallbackHandler::ClickFn StageSelectScene::onLocateClickCallback(const std::string& name) {
    if (name == "onClickClose") return [this](pf::Node*) { onClickClose(); };
    if (name == "onClickBall") return [this](pf::Node* sender) { onClickBall(sender); };
    if (name == "onClickStory") return [this](pf::Node*) { onClickStory(); };
    return nullptr;
}

pf::ui::Button* StageSelectScene::getBall(int tsumi) const {
    pf::Node* balls = child(childByName("stone"), "balls");
    return dynamic_cast<pf::ui::Button*>(child(balls, (kBallPrefix + std::to_string(tsumi)).c_str()));
}

void StageSelectScene::onEnter() {
    BaseScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::StageSelect);
    SoundManager::getInstance()->playBgm(kBgm);
    // Back from a story replayed from the list: the list stays, nothing is rebuilt.
    if (status_ == 3) return;

    // Taps on balls and on the story button are ignored until didStartAnimation() sets 2.
    status_ = 1;
    pf::Node* close = childByName("btn_close");
    if (mode_ != Mode::Garden) showNode(close, false);

    UserDataManager* user = UserDataManager::getInstance();
    const int current = static_cast<int>(user->getCurrentTsumi());
    // Holds only if all seven balls are found and their sins cleared; a single missing ball is
    // enough to keep the eighth hidden.
    bool allClear = true;
    for (int n = 1; n <= 7; ++n) {
        pf::ui::Button* ball = getBall(n);
        if (ball == nullptr) {
            pf::log(pf::LogLevel::Warn, "StageSelectScene", "no ball for sin " + std::to_string(n));
            allClear = false;
            continue;
        }
        const auto tsumi = static_cast<ConstEnum::Tsumi>(n);
        // The sin's place on the route, counted from 0 and negative when it is not on it yet. A
        // value of 2 shows "3" on the badge, the same number that start() uses as the stage id.
        const int r = user->getRouteTsumi(tsumi);
        if (!user->isClearTsumi(tsumi)) {
            allClear = false;
            ball->setNormalImage(emptyBallFrame(n), pf::ImageSource::Frame);
        }
        if (n == current) {
            // onEnter() can run more than once for the same balls, so the old glow is removed
            // first or the additive layers would add up.
            ball->removeChildByName("flash_ball");
            if (pf::Sprite* glow = pf::Sprite::createFromFrame(emptyBallFrame(n))) {
                glow->setName("flash_ball");
                glow->setPosition(pf::Point(ball->contentSize().width / 2.f, ball->contentSize().height / 2.f));
                glow->setOpacity(100);
                glow->setBlend(pf::Blend::Additive);
                glow->setColor(pf::Rgb(255, 255, 255));
                glow->runAction(pf::RepeatForever::create(
                    pf::Sequence::create({pf::FadeTo::create(0.5f, 200), pf::FadeTo::create(0.5f, 100)})));
                ball->addChild(glow);
            }
        } else if ((mode_ == Mode::Garden || mode_ == Mode::Continue) && r < 0) {
            // From the garden or on a continued route, sins not yet on the route are hidden,
            // except the current one, which the branch above has taken. In First and Next they
            // stay visible, as a new one is to be picked there.
            ball->setVisible(false);
        }
        pf::Node* badge = ball->childByName("stage");
        if (r < 0) {
            showNode(badge, false);
        } else {
            setNodeText(child(badge, "text"), std::to_string(r + 1));
        }
    }
    if (pf::ui::Button* last = getBall(8)) {
        if (allClear) {
            last->setVisible(true);
            if (!user->isClearTsumi(ConstEnum::Tsumi::FinalTrial)) {
                last->setNormalImage("ss_ball_0.png", pf::ImageSource::Frame);
            } else {
                // From here on the mode is no longer Garden or Continue, but start() still counts
                // a reincarnation for it and afterTablet() still shows the description.
                mode_ = Mode::AllClear;
            }
        } else {
            last->setVisible(false);
        }
    }

    showNode(childByName("desc"), false);
    showNode(childByName("btn_story"), false);
    if (pf::Node* flash = child(childByName("stone"), "flash")) flash->setOpacity(0);
    runAction(pf::Sequence::create({pf::Delay::create(0.3f), pf::Call::create([this] { runTablet(); })}));
}

void StageSelectScene::runTablet() {
    SoundManager::getInstance()->playSoundEffect(kSeSekiban);
    pf::Node* stone = childByName("stone");
    // Without the stone the entrance is skipped, but afterTablet() must still run, or `status_`
    // would stay at 1 and no ball could be tapped.
    if (stone == nullptr) {
        afterTablet();
        return;
    }
    // The resting place is saved before the stone is moved down, since both the rise and the final
    // correction need it.
    const pf::Point rest = stone->position();
    stone->setPosition(pf::Point(rest.x, -600.f));
    stone->runAction(pf::RepeatForever::create(pf::Sequence::create({
        pf::MoveBy::create(0.05f, pf::Point(10.f, 0.f)),
        pf::MoveBy::create(0.05f, pf::Point(-10.f, 0.f)),
    })));
    stone->runAction(pf::MoveTo::create(2.0f, rest));
    // The wait runs on the screen, not on the stone, whose own actions are all stopped at its end.
    // At 2.2 s the rise of 2.0 s is over; the endless shake is stopped and may leave the stone up
    // to 10 aside, so it is set back to its exact place.
    runAction(pf::Sequence::create({
        pf::Delay::create(2.2f),
        pf::Call::create([this, stone, rest] {
            stone->stopAllActions();
            stone->setPosition(rest);
            pf::Node* flash = stone->childByName("flash");
            if (flash == nullptr) {
                afterTablet();
                return;
            }
            flash->runAction(pf::Sequence::create({
                pf::FadeTo::create(0.4f, 255),
                pf::Call::create([this] { afterTablet(); }),
            }));
        }),
    }));
}

void StageSelectScene::afterTablet() {
    didStartAnimation();
    if (mode_ == Mode::First || mode_ == Mode::Next) return;
    showNode(childByName("desc"), true);
    pf::Node* close = childByName("btn_close");
    // The close button was hidden in onEnter() unless the mode was Garden, so its visibility also
    // tells whether the story list is on offer. This still works when the mode has since become
    // AllClear.
    if (close != nullptr && close->isVisible()) showNode(childByName("btn_story"), true);
}

void StageSelectScene::didStartAnimation() {
    // Outside First the screen is ready at once. In First it becomes ready only when the guide has
    // been read and hidden, or at once if no guide could be made.
    if (mode_ != Mode::First) {
        status_ = 2;
        return;
    }
    TutorialFukidashiOverlayLayer* guide = TutorialFukidashiOverlayLayer::create({
        "神様、インストールありがとうございますぅ",
        "これから私といっしょに\n大罪の悪魔を倒しにいきましょう～",
        "まずは倒しに行く大罪を\n選択してくださいねぇ",
    });
    if (guide == nullptr) {
        status_ = 2;
        return;
    }
    guide->setOnCallbackFinishText(
        [this](TutorialFukidashiOverlayLayer* overlay) { overlay->hide([this] { status_ = 2; }); });
    addChild(guide, kZModal);
    guide->show();
}

StageSelectScene::Start StageSelectScene::startFor(ConstEnum::Tsumi tsumi) const {
    const bool onRoute = UserDataManager::getInstance()->canPlayTsumi(tsumi);
    // A sin already on the route can be replayed, except in Next, where the tap does nothing
    // because a new one is wanted. A sin not on the route is First at the very start and NewSin in
    // the other modes.
    if (onRoute) return mode_ == Mode::Next ? Start::None : Start::Replay;
    return mode_ == Mode::First ? Start::First : Start::NewSin;
}

std::string StageSelectScene::confirmText(ConstEnum::Tsumi tsumi) const {
    std::string text = "「" + getTsumiName(tsumi) + "」\n\nに移動します\nよろしいですか？";
    // Opened from the garden, a stage is being played: its kills are lost, whatever the mode.
    if (fromGarden_) text += "\n\n現在プレイ中のSTAGEの倒した数は\nリセットされます！\nご注意ください！";
    return text;
}

void StageSelectScene::onClickBall(pf::Node* sender) {
    if (status_ != 2) return;
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    const std::string name = sender != nullptr ? sender->name() : std::string();
    int sin = 0;
    // Exactly one character may follow the prefix: "btn_ball_3" gives 3, while "btn_ball_12" is
    // too long and leaves 0. A character that is not a digit also gives 0, and the range check
    // below refuses it.
    if (name.rfind(kBallPrefix, 0) == 0 && name.size() == std::string(kBallPrefix).size() + 1) {
        sin = std::atoi(name.c_str() + std::string(kBallPrefix).size());
    }
    if (sin < 1 || sin > 8) {
        pf::log(pf::LogLevel::Warn, "StageSelectScene", "a ball without a sin: \"" + name + "\"");
        return;
    }
    const auto tsumi = static_cast<ConstEnum::Tsumi>(sin);
    const Start what = startFor(tsumi);
    if (what == Start::None) return;
    SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(confirmText(tsumi), SimpleConfirmModalLayer::Ok,
                                                                      SimpleConfirmModalLayer::Cancel);
    if (dialog == nullptr) return;
    dialog->setOnClickPositive([this, tsumi, what] { start(tsumi, what); });
    addChild(dialog, kZModal);
    dialog->show();
}

void StageSelectScene::start(ConstEnum::Tsumi tsumi, Start what) {
    if (what == Start::None) return;
    UserDataManager* user = UserDataManager::getInstance();
    // The position inside the stage is put back to its beginning for each kind of start; only the
    // stage id depends on the kind and is set in the switch.
    user->setCurrentTsumi(tsumi);
    user->setCurrentSubStageId(1);
    user->setCurrentEnemyCountInStage(1);
    user->setCurrentEnemyHp(pf::BigInteger(0));
    if (mode_ == Mode::Garden || mode_ == Mode::Continue || mode_ == Mode::AllClear) {
        const int count = user->incrementReincarnationCount();
        GoogleAnalytics::trackEvent(GAEventCategory::Eden, GAEventAction::StageSelect,
                                    GAEventLabel::getReincarnation(count), 0);
    }
    pf::Trace::instance().record("stage_select.start", std::to_string(static_cast<int>(tsumi)));
    switch (what) {
        case Start::None:
            return;
        case Start::Replay:
            // The sin keeps its place on the route: index 2 means stage 3 again, and nothing is
            // added.
            user->setCurrentStageId(user->getRouteTsumi(tsumi) + 1);
            leaveTo(Navigator::toBattle());
            return;
        case Start::First:
            user->setCurrentStageId(user->addRouteTsumi(tsumi) + 1);
            // The tutorial moves on before the battle scene is made, so that scene is created with
            // the new route already in force.
            TutorialManager::getInstance()->nextRoute();
            leaveTo(Navigator::toBattle());
            return;
        case Start::NewSin: {
            const int i = user->addRouteTsumi(tsumi);
            user->setCurrentStageId(i + 1);
            const StageTableData row = StageTableDataManager::getInstance()->getData(i + 1, 1);
            // The story comes before the battle only if the first sub-stage has one and its table
            // row has a stage. For route index 2 the row asked for is stage 3, sub-stage 1.
            if (!row.hasStory() || row.stage == 0) {
                leaveTo(Navigator::toBattle());
            } else if (!user->isStorySkip()) {
                leaveTo(Navigator::toStory(row.storyId, StoryFrom::kFromBeforeStage));
            } else {
                // A skipped story is still recorded as read, although it was not played.
                StoryDataManager::getInstance()->setAlreadyReadStory(row.storyId);
                leaveTo(Navigator::toBattle());
            }
            return;
        }
    }
}

void StageSelectScene::leaveTo(pf::Scene* scene) {
    if (!fromGarden_) {
        UtilTransition::fade(scene, kFade);
        return;
    }
    // Pushed over the garden: the garden below goes too, so rounds do not pile up.
    if (pf::FadeTransition* fade = UtilTransition::getFade(scene, kFade)) {
        pf::Stage::instance().replaceSceneDroppingBelow(fade);
    }
}

void StageSelectScene::onClickStory() {
    if (status_ != 2) return;
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    StoryModalLayer* list = StoryModalLayer::create();
    pf::Node* container = childByName("modal_container");
    if (list == nullptr || container == nullptr) return;
    // Set only when both the list and its container exist, so a failure leaves the balls usable.
    // The value also tells onEnter() to keep the list when the player returns from a story.
    status_ = 3;
    list->setOnClick([](int id) {
        if (id == Const::OPENDING_ID_0) {
            UtilTransition::pushFade(Navigator::toOpening(OpeningFrom::kFromStoryList), kFade);
        } else {
            UtilTransition::pushFade(Navigator::toStory(id, StoryFrom::kFromStoryList), kFade);
        }
    });
    list->setTag(kStoryListTag);
    container->addChild(list);
    list->show();
}

void StageSelectScene::onClickClose() {
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    // One button serves two purposes: with the list open it closes the list and makes the balls
    // usable again, otherwise it leaves the screen. The state goes back to 2 even if the list is
    // not found, so the screen cannot stay locked.
    if (status_ == 3) {
        pf::Node* container = childByName("modal_container");
        if (container != nullptr) {
            if (auto* list = dynamic_cast<BaseMenuModalLayer*>(container->childByTag(kStoryListTag))) list->hide();
        }
        status_ = 2;
        return;
    }
    UtilTransition::popFade(kFade);
}
