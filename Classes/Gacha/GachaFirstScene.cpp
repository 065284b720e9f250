/*
 * Plays the egg flight and then leaves for the result screen. The ids and duplicate flags are
 * handed over before the scene is entered, because onEnter picks the egg pictures and the flight
 * range from them. The main timeline leads: its frame events set off the drop, the sea, the shake
 * and the sounds, while its end callbacks move from one named range to the next. A frame event, an
 * end callback, a tap or a missing range can each reach end(), where the leaving flag lets only
 * the first one through.
 */
#include "Gacha/GachaFirstScene.h"

#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Gacha/GachaListScene.h"
#include "Gacha/GachaScreen.h"
#include "Gacha/GachaSecondScene.h"
#include "Manager/CharaTableDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Sprite.h"

namespace {

const char* const kCsb = "scenes/GachaFirstScene.csb";
const char* const kSeaCsb = "nodes/gacha/SeaNode.csb";
const char* const kShizukuCsb = "nodes/gacha/ShizukuNode.csb";
const char* const kSounds[] = {"chakusui.mp3", "thunder.mp3", "light.mp3", "kakimawasu.mp3", "egg.mp3"};

int gradeOf(int id) {
    return static_cast<int>(CharaTableDataManager::getInstance()->getData(id).grade);
}

// Plays a named range once (or looping); a file without it leaves a log line and plays nothing.
bool play(pf::Timeline* timeline, const std::string& name, bool loop) {
    // False means nothing was started, so no end callback can be expected; callers in the main
    // sequence then take the next step themselves.
    if (timeline == nullptr) return false;
    if (timeline->animationInfo(name) == nullptr) {
        pf::log(pf::LogLevel::Error, "gacha", "egg scene: no animation " + name);
        return false;
    }
    return timeline->playAnimation(name, loop);
}

}  // namespace

GachaFirstScene::GachaFirstScene() {
    // The destructor unloads from the same list, so a sound added to kSounds is both loaded and
    // released.
    for (const char* s : kSounds) SoundManager::getInstance()->preloadSoundEffect(s);
}

GachaFirstScene::~GachaFirstScene() {
    for (const char* s : kSounds) SoundManager::getInstance()->unloadSoundEffect(s);
}

pf::Scene* GachaFirstScene::createScene(const std::vector<int>& ids, const std::vector<bool>& duplicates) {
    GachaFirstScene* screen = loadGachaScreen<GachaFirstScene, GachaFirstSceneReader>("GachaFirstScene");
    if (screen == nullptr) return nullptr;
    screen->setCharaIds(ids);
    screen->setOverlaps(duplicates);
    return sceneWith(screen);
}

bool GachaFirstScene::init() {
    return BaseScene::init();
}

void GachaFirstScene::onEnter() {
    BaseScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Gacha);

    mainTimeline = pf::SceneLoader::loadTimeline(kCsb);
    seaTimeline = pf::SceneLoader::loadTimeline(kSeaCsb);
    shizukuTimeline = pf::SceneLoader::loadTimeline(kShizukuCsb);

    // An empty list takes the single-egg path too: the egg keeps the picture from the layout and
    // end() passes on id 0. With two or more ids, entry i colours egg_i, and an egg missing from
    // the layout is skipped.
    if (charaIds.size() < 2) {
        flyName = "fly_egg";
        auto* egg = dynamic_cast<pf::Sprite*>(childByName("egg"));
        if (egg != nullptr && !charaIds.empty()) egg->setImage(eggPicture(gradeOf(charaIds[0])));
    } else {
        flyName = "fly_egg_10";
        pf::Node* eggs = childByName("eggs");
        for (size_t i = 0; i < charaIds.size() && eggs != nullptr; ++i) {
            auto* egg = dynamic_cast<pf::Sprite*>(eggs->childByName("egg_" + std::to_string(i)));
            if (egg != nullptr) egg->setImage(eggPicture(gradeOf(charaIds[i])));
        }
    }

    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch even while onTap ignores it, and with swallowing on it does
    // not reach listeners further down.
    listener->onBegin = [this](pf::Touch*) {
        onTap();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);

    if (mainTimeline) {
        runAction(mainTimeline.get());
        mainTimeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
    }
    if (pf::Node* sea = childByName("sea"); sea != nullptr && seaTimeline) sea->runAction(seaTimeline.get());
    if (pf::Node* drop = childByName("shizuku"); drop != nullptr && shizukuTimeline)
        drop->runAction(shizukuTimeline.get());

    startSeaAnimation();
    // Holds the main timeline at its first frame until start() runs a second later. The state
    // stays 0 for that second, so taps have no effect yet; the sea is already moving.
    if (mainTimeline) mainTimeline->pauseAt(0);
    scheduleOnce([this](float) { start(); }, 1.0f, "gacha.start");
}

void GachaFirstScene::start() {
    state = 1;
    if (!mainTimeline) {
        end();
        return;
    }
    mainTimeline->setAnimationEndCallback("first", [this]() {
        mainTimeline->setAnimationEndCallback(flyName, [this]() { startEndAnimation(); });
        startFlyEggAnimation();
    });
    // A file lacking the last animation, or its "End" event, still leads on.
    mainTimeline->setAnimationEndCallback("end", [this]() { end(); });
    if (!play(mainTimeline.get(), "first", false)) startFlyEggAnimation();
}

void GachaFirstScene::startFlyEggAnimation() {
    if (!play(mainTimeline.get(), flyName, false)) startEndAnimation();
}

void GachaFirstScene::startEndAnimation() {
    // With no "end" range to play there is nothing left to wait for, so the scene leaves at once.
    if (!play(mainTimeline.get(), "end", false)) end();
}

void GachaFirstScene::startSeaAnimation() {
    play(seaTimeline.get(), "sea", true);
}

void GachaFirstScene::startUzuAnimation() {
    SoundManager::getInstance()->playSoundEffect("kakimawasu.mp3");
    if (!seaTimeline) return;
    // The whirlpool forms once and then turns in a loop. The callback is set before the first
    // range is played, so that it is in place when that range ends.
    seaTimeline->setAnimationEndCallback("uzu_start", [this]() { play(seaTimeline.get(), "uzu", true); });
    play(seaTimeline.get(), "uzu_start", false);
}

void GachaFirstScene::startShizukuAnimation() {
    SoundManager::getInstance()->playSoundEffect("chakusui.mp3");
    if (shizukuTimeline) shizukuTimeline->playFrom(1, false);
}

void GachaFirstScene::startShakeScreen() {
    SoundManager::getInstance()->playSoundEffect("thunder.mp3");
    // One round lasts 0.05 + 0.05 = 0.1 s, so the four repeats take 0.4 s. Place sets an absolute
    // position, so without the closing move to (0, 0) the scene would stay 10 units off.
    auto* once = pf::Sequence::create({
        pf::Place::create(pf::Point(0.f, -10.f)),
        pf::Delay::create(0.05f),
        pf::Place::create(pf::Point(0.f, 10.f)),
        pf::Delay::create(0.05f),
    });
    runAction(pf::Sequence::create({pf::Repeat::create(once, 4), pf::Place::create(pf::Point(0.f, 0.f))}));
}

// The names are frame events on the main timeline; one not listed here does nothing.
void GachaFirstScene::onFrameEvent(const std::string& name) {
    if (name == "Shizuku") startShizukuAnimation();
    if (name == "Sea") startSeaAnimation();
    if (name == "Uzu") startUzuAnimation();
    if (name == "Thunder") startShakeScreen();
    if (name == "End") end();
    if (name == "Light") SoundManager::getInstance()->playSoundEffect("light.mp3");
    if (name == "FlyEgg") SoundManager::getInstance()->playSoundEffect("egg.mp3");
}

void GachaFirstScene::onTap() {
    if (state != 1 || leaving) return;
    if (mainTimeline) {
        // Jumps to the last frame of "end", so that the picture stands as if the flight had
        // finished; without that range it freezes where it is.
        if (const pf::AnimationInfo* last = mainTimeline->animationInfo("end"))
            mainTimeline->pauseAt(last->end);
        else
            mainTimeline->pause();
    }
    end();
}

void GachaFirstScene::end() {
    if (leaving) return;
    // Set before the next scene is built, so that a late event or tap cannot start a second
    // change.
    leaving = true;
    pf::Scene* next = nullptr;
    if (charaIds.size() < 2) {
        const int id = charaIds.empty() ? 0 : charaIds[0];
        // With no flags given, the life counts as new.
        const bool duplicate = !overlaps.empty() && overlaps[0];
        next = GachaSecondScene::createScene(id, ConstEnum::GachaMode::One, duplicate);
    } else {
        next = GachaListScene::createScene(charaIds, overlaps);
    }
    if (next != nullptr) {
        pf::Stage::instance().replaceScene(next);
        return;
    }
    // The draw is already granted: without its result screen the garden comes back.
    UtilTransition::fade(Navigator::toGarden(), 0.5f);
}
