/*
 * Runs the title screen from a timeline whose frame events play the intro sounds and, at "End",
 * unlock the start tap. One touch handler serves both phases: before that event a tap speeds up
 * the engine, after it a tap fades to the loading screen. The speed is the time scale of the
 * stage's shared scheduler, not a value of this screen, so it has to be back at 1 before another
 * screen runs.
 */
#include "Story/TitleScene.h"

#include <new>

#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/TutorialManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"

namespace {
const char* const kCsb = "scenes/TitleScene.csb";
const char* const kBgm = "eden.mp3";
const char* const kSeChara = "apple.mp3";
const char* const kSeLogo = "egg_land.mp3";
const char* const kSeClick = "click.mp3";
// The extra tutorial step that introduces the auto-attack option.
constexpr TutorialManager::Extra kExtraSuicide = 9;

void setTimeScale(float scale) {
    pf::Stage::instance().scheduler().setTimeScale(scale);
}
}  // namespace

// Both intro sounds are loaded ahead because frame events trigger them at set moments, where
// loading them first could make them late.
TitleScene::TitleScene() {
    SoundManager* sound = SoundManager::getInstance();
    sound->preloadBgm(kBgm);
    sound->preloadSoundEffect(kSeChara);
    sound->preloadSoundEffect(kSeLogo);
}

// A title left during the fast intro must not leave the next screen running fast.
TitleScene::~TitleScene() {
    setTimeScale(1.f);
}

TitleScene* TitleScene::create() {
    return pf::createObject<TitleScene>();
}

pf::Scene* TitleScene::createScene() {
    return createScreenScene<TitleSceneReader>("TitleScene");
}

bool TitleScene::init() {
    return BaseScene::init();
}

void TitleScene::onEnter() {
    BaseScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Title);
    SoundManager::getInstance()->playBgm(kBgm);

    // The auto-attack setting is reported only once the extra step that introduces it is done;
    // until then no event is sent.
    if (TutorialManager::getInstance()->doneExtraStatus(kExtraSuicide)) {
        const bool on = PlaySceneDataManager::getInstance()->useSuicide();
        GoogleAnalytics::trackEvent(GAEventCategory::Suicide, on ? GAEventAction::On : GAEventAction::Off,
                                    GAEventLabel::None, 0);
    }

    // The two moves are relative and cancel out, 12 up and 12 down in 0.8 s, so the node returns
    // to its place from the file after each cycle.
    if (pf::Node* god = childByName("god")) {
        god->runAction(pf::RepeatForever::create(pf::Sequence::create({
            pf::Eased::create(pf::MoveBy::create(0.4f, pf::Point(0.f, 12.f)), pf::Ease::SineInOut),
            pf::Eased::create(pf::MoveBy::create(0.4f, pf::Point(0.f, -12.f)), pf::Ease::SineInOut),
        })));
    }
    // Each layer's first pass starts where the file put it; later passes come in from the right.
    struct Drift {
        const char* name;
        float leftX, seconds, rightX;
    };
    // From the second pass on, cloud_back_0 covers 1500 units in 13 s, about 115 a second, and
    // cloud_back_1 covers 1700 in 20 s, or 85 a second.
    for (const Drift& d : {Drift{"cloud_back_0", -500.f, 13.f, 1000.f}, Drift{"cloud_back_1", -600.f, 20.f, 1100.f}}) {
        pf::Node* cloud = childByName(d.name);
        if (cloud == nullptr) continue;
        const float y = cloud->position().y;
        cloud->runAction(pf::RepeatForever::create(pf::Sequence::create({
            pf::MoveTo::create(d.seconds, pf::Point(d.leftX, y)),
            pf::Place::create(pf::Point(d.rightX, y)),
        })));
    }

    if (pf::Timeline* timeline = pf::SceneLoader::loadTimeline(kCsb)) {
        runAction(timeline);
        // Set before playback starts, so an event on the first frame still reaches onFrameEvent.
        timeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
        timeline->playFrom(0, false);
    }

    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch* touch) { return onTouchBegan(touch); };
    pf::Stage::instance().events().addListener(listener, this);
}

void TitleScene::onFrameEvent(const std::string& name) {
    if (name == "End") {
        introFinished = true;
        setTimeScale(1.f);
        if (pf::Node* start = childByName("start")) {
            start->setVisible(true);
            // Two blinks in 2.2 s make one every 1.1 s.
            start->runAction(pf::RepeatForever::create(pf::Blink::create(2.2f, 2)));
        }
    }
    if (name == "AppearChara") SoundManager::getInstance()->playSoundEffect(kSeChara);
    if (name == "AppearLogo") SoundManager::getInstance()->playSoundEffect(kSeLogo);
}

bool TitleScene::onTouchBegan(pf::Touch*) {
    if (introFinished) {
        SoundManager::getInstance()->playSoundEffect(kSeClick);
        // Cleared at once, so a second tap during the fade cannot start another transition.
        introFinished = false;
        setTimeScale(1.f);
        UtilTransition::fade(Navigator::toLoading(), 0.5f);
    } else {
        setTimeScale(kFastTimeScale);
    }
    return true;
}
