/*
 * Plays the reveal of one life and steps through its states by tap. State 0 is the running reveal,
 * 1 its end, 2 the short moment in which the detail panel is built and 3 the panel on show.
 * onEnter prepares the pictures and starts the timeline late; the timeline's events drive sounds
 * and particles and, through reachedEnd, the step to state 1. From there onTouch leads to end,
 * directly or by way of the duplicate dialog. The character id and mode must be set before the
 * scene is entered, because onEnter reads them.
 */
#include "Gacha/GachaSecondScene.h"

#include <string>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Framework/SimpleModalLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/GachaScreen.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/ColorLayer.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "sched/Scheduler.h"

namespace {

const char* const kCsb = "scenes/GachaSecondScene.csb";
const char* const kSounds[] = {"egg_crash.mp3", "chara_get.mp3", "egg_land.mp3"};

// The scale belongs to the stage's one scheduler and so outlasts this scene; reachedEnd and the
// destructor both put it back to 1.
void setTimeScale(float scale) {
    pf::Stage::instance().scheduler().setTimeScale(scale);
}

// Any kind other than gold and silver counts as bronze.
const std::string& cardName(ConstEnum::CurrencyType kind) {
    if (kind == ConstEnum::CurrencyType::Gold) return Const::GOLD_TICKET;
    if (kind == ConstEnum::CurrencyType::Silver) return Const::SILVER_TICKET;
    return Const::BRONZE_TICKET;
}

}  // namespace

GachaSecondScene::GachaSecondScene() {
    // The destructor unloads the same list, so a sound added to kSounds is covered at both ends.
    for (const char* s : kSounds) SoundManager::getInstance()->preloadSoundEffect(s);
}

// A reveal left at five times the speed must not leave the next screen running fast.
GachaSecondScene::~GachaSecondScene() {
    setTimeScale(1.f);
    for (const char* s : kSounds) SoundManager::getInstance()->unloadSoundEffect(s);
}

pf::Scene* GachaSecondScene::createScene(int charaId, ConstEnum::GachaMode mode, bool duplicate) {
    GachaSecondScene* screen = loadGachaScreen<GachaSecondScene, GachaSecondSceneReader>(
        "GachaSecondScene", {{"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
                             {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance}});
    if (screen == nullptr) return nullptr;
    // These values have to be in place before the scene is shown, since onEnter picks the pictures
    // and the way of starting from them.
    screen->setCharaId(charaId);
    screen->setGachaMode(mode);
    screen->setOverlap(duplicate);
    return sceneWith(screen);
}

bool GachaSecondScene::init() {
    return BaseScene::init();
}

// Looked up from charaId on each call, so the result follows setCharaId.
int GachaSecondScene::grade() const {
    return static_cast<int>(CharaTableDataManager::getInstance()->getData(charaId).grade);
}

void GachaSecondScene::onEnter() {
    BaseScene::onEnter();
    state = 0;
    // The emitters stay quiet until the "ShowParticle" event restarts them.
    stopParticle();

    const int g = grade();
    if (auto* egg = dynamic_cast<pf::Sprite*>(childByName("egg"))) egg->setImage(eggPicture(g));
    if (auto* chara = dynamic_cast<pf::Sprite*>(childByName("chara")))
        chara->setImage("images/chara/" + std::to_string(charaId) + "/body.png");
    if (pf::Node* box = childByName("grade_star")) {
        if (auto* gradeSprite = dynamic_cast<pf::Sprite*>(box->childByName("grade")))
            gradeSprite->setFrame("gacha_grade_" + std::to_string(g) + ".png");
        if (auto* star = dynamic_cast<pf::Sprite*>(box->childByName("star")))
            star->setFrame("gacha_star_" + std::to_string(g) + ".png");
    }

    pf::TouchListener* listener = pf::TouchListener::create();
    // Touches are swallowed so that a tap on the reveal does not also reach listeners behind it.
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch*) {
        onTouch();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);

    timeline = pf::SceneLoader::loadTimeline(kCsb);
    if (timeline) {
        runAction(timeline.get());
        timeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
        // Holds the first frame until playReveal runs.
        timeline->pauseAt(0);
    }
    // played tells a reveal that has not begun from one that is over: in both cases the timeline
    // is not playing, and without the flag update would move to state 1 during the opening wait.
    // It is set even when there is no timeline, so that update can still go on.
    auto playReveal = [this]() {
        played = true;
        if (timeline) timeline->playFrom(0, false);
    };
    // A single draw waits 0.3 seconds. In a ten draw the scene starts under opaque white, which
    // fades out over the same time and carries on the white flash of the egg list.
    if (gachaMode != ConstEnum::GachaMode::Ten) {
        runAction(pf::Sequence::create({pf::Delay::create(0.3f), pf::Call::create(playReveal)}));
    } else {
        pf::ColorLayer* white = pf::ColorLayer::create(UtilColor::getColorForHex(0xFFFFFF, 255));
        if (white != nullptr) {
            addChild(white);
            white->runAction(pf::Sequence::create({pf::FadeOut::create(0.3f), pf::Call::create(playReveal)}));
        } else {
            // Without the white layer nothing would run the call, so the reveal starts at once.
            playReveal();
        }
    }
}

// A reveal that ends without its "AnimationEnd" event counts as having reached it.
void GachaSecondScene::update(float dt) {
    BaseScene::update(dt);
    if (state == 0 && played && (!timeline || !timeline->isPlaying())) reachedEnd();
}

void GachaSecondScene::reachedEnd() {
    // The speed is reset before the state is checked, so a reveal that was sped up never carries
    // its pace into the later states.
    setTimeScale(1.f);
    if (state == 0) state = 1;
}

// Names come from the timeline file; one that matches no branch is ignored.
void GachaSecondScene::onFrameEvent(const std::string& name) {
    if (name == "AnimationEnd")
        reachedEnd();
    else if (name == "ShowParticle")
        startParticle();
    else if (name == "EggLand")
        SoundManager::getInstance()->playSoundEffect("egg_land.mp3");
    else if (name == "EggCrash")
        SoundManager::getInstance()->playSoundEffect("egg_crash.mp3");
    else if (name == "CharaGet")
        SoundManager::getInstance()->playSoundEffect("chara_get.mp3");
}

void GachaSecondScene::stopParticle() {
    pf::Node* box = childByName("particles");
    if (box == nullptr) return;
    for (const char* name : {"particle_0", "particle_1"})
        if (auto* p = dynamic_cast<pf::Particles*>(box->childByName(name))) p->stop();
}

void GachaSecondScene::startParticle() {
    // Grade 4 gets no effect, grade 5 is the first that does.
    if (grade() <= 4) return;
    pf::Node* box = childByName("particles");
    if (box == nullptr) return;
    for (const char* name : {"particle_0", "particle_1"}) {
        if (auto* p = dynamic_cast<pf::Particles*>(box->childByName(name))) {
            p->setAutoRemove(true);
            p->restart();
        }
    }
}

std::string GachaSecondScene::duplicateMessage() const {
    // The grade alone decides both the kind of card and the number of cards.
    const auto g = static_cast<ConstEnum::CharaGrade>(grade());
    return "すでに所持していたので\n「" + cardName(GachaTableDataManager::getOverlapTicketType(g)) + " " +
           std::to_string(GachaTableDataManager::getOverlapValue(g)) + "枚」\nに交換されました";
}

// Acts on the start of a touch. In state 0 a tap only speeds up the reveal; it never skips it, so
// the timeline's events still come.
void GachaSecondScene::onTouch() {
    if (leaving) return;
    switch (state) {
        case 0:
            setTimeScale(5.f);
            break;
        case 1:
            if (overlap) {
                // The state stays 1 while the dialog is open, so the dialog's name is what keeps a
                // further tap from adding a second one.
                if (childByName("duplicate_message") != nullptr) break;
                if (SimpleModalLayer* dialog = SimpleModalLayer::create(duplicateMessage())) {
                    dialog->setName("duplicate_message");
                    dialog->setOnClick([this]() { end(); });
                    addChild(dialog);
                    dialog->show();
                } else {
                    // With no dialog there is no button to leave by, so the tap itself leaves.
                    end();
                }
            } else {
                state = 2;
                if (pf::ColorLayer* dim = pf::ColorLayer::create(UtilColor::getColorForHex(0x000000, 150)))
                    addChild(dim);
                if (CharaDetailNode* detail = CharaDetailNode::createFromCsb()) {
                    detail->drawCharaData(charaId);
                    detail->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);
                    detail->setName("detail");
                    addChild(detail);
                }
                // Reached even if the detail panel could not be loaded, so the next tap can still
                // leave.
                state = 3;
            }
            break;
        case 3:
            end();
            break;
        default:
            break;
    }
}

// Both a tap and the dialog's button can lead here; leaving lets the first call through, and
// onTouch ignores taps from then on.
void GachaSecondScene::end() {
    if (leaving) return;
    leaving = true;
    if (gachaMode == ConstEnum::GachaMode::Ten) {
        // The ten-egg result lies beneath this scene on the stack, and popping lets it go on with
        // the next egg.
        pf::Stage::instance().popScene();
        return;
    }
    UtilTransition::fade(Navigator::toGarden(), 0.5f);
}
