// The garden's three level-up machines: choosing a life for an empty machine, paying and
// starting its wait, ending a wait early with crystals, and the level-up itself with its
// animation, the god level that may follow and the messages shown one after another.
#include <string>
#include <utility>
#include <vector>

#include "Core/ConstError.h"
#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenCharaSelectModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/GodLevelUpModalLayer.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/MachineRule.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "base/RefCounted.h"
#include "scene/NodeBound.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"

namespace {

// The two tutorial steps that accept a tap on a machine: first a life is put in, then its level-up
// is collected.
constexpr int kRouteSetMachine = 9;
constexpr int kRouteCollectMachine = 10;
// The extra tutorial for the god level; finishLevelUp skips it once it is marked done.
constexpr TutorialManager::Extra kExtraGodLevel = 11;
constexpr const char* kParticleTap = "particle/levelup_chara_tap.plist";
constexpr const char* kParticleFinish = "particle/levelup_chara_finish.plist";
constexpr const char* kSpotlightFrame = "eden_god_level_clip.png";

UserDataManager* player() {
    return UserDataManager::getInstance();
}

// Closes the open life lists in the container. A list that is already closing is passed over, so
// hide() is not called on it again.
void hideCharaSelect(pf::Node* container) {
    if (container == nullptr) return;
    // Walks a copy of the children, because a list that leaves the container while hiding would
    // otherwise change the vector under the loop.
    for (pf::Node* child : std::vector<pf::Node*>(container->children()))
        if (child->tag() == EdenScene::kTagCharaSelectModal)
            if (auto* list = dynamic_cast<EdenCharaSelectModalLayer*>(child))
                if (!list->isClosing()) list->hide();
}

}  // namespace

// ---- A tap on a machine ----

void EdenScene::onTapLevelUpMachine(int slot) {
    // Outside the tutorial the machine's status decides what a tap does. In the tutorial only its
    // two steps get through, and each has its own branch below.
    if (tutorial && tutorialRoute != kRouteSetMachine && tutorialRoute != kRouteCollectMachine) return;
    // The level-up under way is not started a second time.
    if (isLevelUpAnimating(slot)) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    pf::Node* container = getModalContainer();

    // This branch uses neither selectCharaForMachine nor useObject, so no trainer level is
    // compared and no price is worked out.
    if (tutorial && tutorialRoute == kRouteSetMachine) {
        EdenCharaSelectModalLayer* list = EdenCharaSelectModalLayer::create();
        if (list == nullptr || container == nullptr) return;
        list->setTag(kTagCharaSelectModal);
        container->addChild(list, kZModal);
        list->show();
        runAction(pf::Sequence::create({
            pf::Delay::create(0.2f),
            pf::Call::create([this] { showSetTrainer_Tutorial(); }),
        }));
        // Held by the row handler, so that the list can still be asked whether it is closing when
        // a row is tapped.
        pf::Ref<EdenCharaSelectModalLayer> held(list);
        list->setOnSelectedCell(pf::whileOnStage(this, [this, slot, held](int charaId) {
            if (held->isClosing()) return;
            SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
            // The tutorial's life goes in without paying.
            showConfirmCharaToLevelUpMachine(slot, charaId, pf::whileOnStage(this, [this, slot, charaId] {
                                                 // Asked again at the moment of the Yes, since the
                                                 // machine may have been filled while the dialog was
                                                 // open.
                                                 if (!MachineRule::canPutIn(slot, charaId)) return;
                                                 setCharaToLevelUpMachine(slot, charaId);
                                                 nextTutorial();
                                             }));
        }));
        return;
    }

    if (tutorial && tutorialRoute == kRouteCollectMachine) {
        // May also empty the machine when the life in it cannot be used; the tutorial then stays
        // at this step.
        if (!finishUsable(slot)) return;
        // The callbacks are nested: the animation ends, the level-up is applied, its messages are
        // read, and only then does the tutorial move on.
        playLevelUpAnimation(slot, pf::whileOnStage(this, [this, slot] {
                                 finishLevelUp(slot, pf::whileOnStage(this, [this] { nextTutorial(); }));
                             }));
        return;
    }

    switch (LevelUpDataManager::getStatus(slot)) {
        case LevelUpDataConst::Empty: {
            EdenCharaSelectModalLayer* list = EdenCharaSelectModalLayer::create();
            if (list == nullptr || container == nullptr) return;
            // Set only once the list and the container are known to exist, so a failed opening
            // leaves the status as it was.
            setStatus(kStatusCharaSelect);
            list->setTag(kTagCharaSelectModal);
            container->addChild(list, kZModal);
            pf::Ref<EdenCharaSelectModalLayer> held(list);
            list->setOnSelectedCell(pf::whileOnStage(this, [this, slot, held](int charaId) {
                // A list that is closing ignores its rows.
                if (held->isClosing()) return;
                selectCharaForMachine(slot, charaId, held.get());
            }));
            list->show();
            break;
        }
        case LevelUpDataConst::Working: {
            const MachineRule::Wait wait = MachineRule::wait(slot);
            // There is no wait to shorten here, so no crystals are asked for.
            if (wait.charaId < 0) {
                finishUsable(slot);  // empties a machine holding a life that is not owned
                return;
            }
            // Offers to end the wait early. The callback learns through alreadyOver whether the
            // wait had run out by itself, in which case endWait and the crystal event are skipped.
            shortenTime(wait.start, wait.duration,
                        pf::whileOnStage(this,
                                         [this, slot](bool alreadyOver) {
                                             if (isLevelUpAnimating(slot) || !finishUsable(slot)) return;
                                             // Paid for: saved with the crystals, so that the level-up after the
                                             // animation is still owed if the game stops before it.
                                             if (!alreadyOver) MachineRule::endWait(slot);
                                             // The slot is marked as animating from here on, so
                                             // further taps on this machine are ignored until the
                                             // effect has landed.
                                             playLevelUpAnimation(
                                                 slot, pf::whileOnStage(this, [this, slot, alreadyOver] {
                                                     if (!alreadyOver)
                                                         GoogleAnalytics::trackEvent(GAEventCategory::Crystal,
                                                                                     GAEventAction::CharaLevel,
                                                                                     GAEventLabel::Shortening, 0);
                                                     finishLevelUp(slot, {});
                                                 }));
                                         }),
                        {}, [this, slot, charaId = wait.charaId] {
                            // Compares with the life that was in the machine when the question
                            // opened. If it was life 12 and the slot now holds 30, or its
                            // animation is running, the answer no longer counts.
                            return !isLevelUpAnimating(slot) && MachineRule::wait(slot).charaId == charaId;
                        });
            break;
        }
        case LevelUpDataConst::Done:
            // Done only means that the wait is over; the life must still be usable before the
            // animation may start.
            if (!finishUsable(slot)) return;
            playLevelUpAnimation(slot, pf::whileOnStage(this, [this, slot] { finishLevelUp(slot, {}); }));
            break;
        default:
            break;
    }
}

// Takes a chosen life through trainer cap, confirmation and payment, then into the machine.
// Nothing is paid before the Yes, and a refusal at the cap leaves the list open for another
// choice.
void EdenScene::selectCharaForMachine(int slot, int charaId, pf::Node* list) {
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    if (!MachineRule::belowTrainerCap(charaId)) {
        showError(ConstError::NOT_ENOUGH_TRAINER_LEVEL);
        return;
    }
    // The price of the level the life had when it was chosen.
    const GardenPayment::Price price = MachineRule::price(player()->getCharaData(charaId).charaLevel);
    // The closures below outlive this call, so they hold the list by reference count instead of by
    // bare pointer.
    pf::Ref<pf::Node> heldList(list);
    showConfirmCharaToLevelUpMachine(
        slot, charaId, pf::whileOnStage(this, [this, slot, charaId, price, heldList] {
            // The price was fixed when the row was tapped, so the player pays what applied then
            // even if the dialog stays open for a while.
            useObject(
                price.coin, price.apple, price.diamond,
                pf::whileOnStage(this,
                                 [this, slot, charaId](bool usedCrystal) {
                                     // Counted only when crystals were used; a payment without
                                     // them sends no event.
                                     if (usedCrystal)
                                         GoogleAnalytics::trackEvent(GAEventCategory::Crystal,
                                                                     GAEventAction::CharaLevel, GAEventLabel::Fill, 0);
                                     setCharaToLevelUpMachine(slot, charaId);
                                     // Leaves half a second for the machine to be seen filling
                                     // before the next dialog may cover it.
                                     runAction(pf::Sequence::create({
                                         pf::Delay::create(0.5f),
                                         pf::Call::create([this] { showPushModalLayer(); }),
                                     }));
                                 }),
                [heldList] {
                    // The list arrives as a plain node, so its type is checked first. It may
                    // already be closing, as setCharaToLevelUpMachine hides it too.
                    if (auto* l = dynamic_cast<EdenCharaSelectModalLayer*>(heldList.get()))
                        if (!l->isClosing()) l->hide();
                },
                // Paid once: a second answer, or a life put in meanwhile, takes nothing.
                [slot, charaId] { return MachineRule::canPutIn(slot, charaId); });
        }));
}

// Asks before a life goes in. Only a Yes runs onYes; when the dialog cannot be made, onYes is
// dropped, so nothing is paid or changed.
void EdenScene::showConfirmCharaToLevelUpMachine(int slot, int charaId, std::function<void()> onYes) {
    (void)slot;
    const std::string text = MachineRule::confirmText(charaId);
    SimpleConfirmModalLayer* dialog =
        SimpleConfirmModalLayer::create(text, SimpleConfirmModalLayer::Yes, SimpleConfirmModalLayer::No);
    if (dialog == nullptr) return;
    addChild(dialog, kZModal);
    dialog->show();
    // An empty onYes is allowed: calling an empty std::function would throw, hence the test.
    dialog->setOnClickPositive([onYes = std::move(onYes)] {
        if (onYes) onYes();
    });
}

// Puts the life in and starts its wait. It checks neither payment nor a free slot, so callers must
// do that first, as both do through canPutIn.
void EdenScene::setCharaToLevelUpMachine(int slot, int charaId) {
    SoundManager::getInstance()->playSoundEffect(SoundFile::DECK_DRAG);
    // The wait starts before the field is refreshed, so the redraw already finds the life in its
    // machine.
    MachineRule::start(slot, charaId);
    if (field != nullptr) field->refreshLevelUpMachine();
    setStatus(kStatusIdle);
    hideCharaSelect(getModalContainer());
    // Without a field the life is still put in and the list closed; only the particle is lost.
    if (field == nullptr) return;
    if (pf::Particles* particle = pf::Particles::create(kParticleTap)) {
        particle->setAutoRemove(true);
        // The particle is a child of the field, so the local position fits. The finish effect
        // belongs to the scene and has to convert from world coordinates.
        particle->setPosition(field->getLevelUpMachineLocalPosition(slot));
        field->addChild(particle);
    }
}

// ---- The level-up ----

bool EdenScene::finishUsable(int slot) {
    // True only for Yes. Emptied means that the rule has just cleared the machine, so the field is
    // redrawn to match before the caller gives up.
    const MachineRule::Finishable state = MachineRule::finishable(slot);
    if (state == MachineRule::Finishable::Emptied && field != nullptr) field->refreshLevelUpMachine();
    return state == MachineRule::Finishable::Yes;
}

// Plays the effect for about 1.3 seconds (1.0 of flight, then 0.1 three times) and then calls
// then. It changes no level itself: that is left to finishLevelUp, which callers run from then.
void EdenScene::playLevelUpAnimation(int slot, std::function<void()> then) {
    // One bit for each slot: slots 0 and 2 give 1 | 4 = 5, and clearing slot 2 leaves 1. The range
    // test keeps the shift valid; a slot outside 0 to 7 is animated but not marked.
    if (slot >= 0 && slot < 8) animatingSlots |= 1u << slot;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CHARA_LEVELUP);
    if (field != nullptr) {
        if (pf::Particles* tap = pf::Particles::create(kParticleTap)) {
            tap->setAutoRemove(true);
            tap->setPosition(field->getLevelUpMachineLocalPosition(slot));
            field->addChild(tap);
        }
    }
    // The effect flies to the god-level badge; without its particle file a bare node makes the
    // same flight, so the level-up still ends on time.
    pf::Node* effect = pf::Particles::create(kParticleFinish);
    if (effect == nullptr) {
        pf::log(pf::LogLevel::Error, "garden",
                std::string(kParticleFinish) + " did not load: the level-up goes on without it");
        effect = pf::Node::create();
    }
    // The machine's world position is turned into the scene's own space, because the effect is
    // added to the scene.
    const pf::Point from = field != nullptr ? toNodeSpace(field->getLevelUpMachineWorldPosition(slot)) : pf::Point();
    effect->setPosition(from);
    addChild(effect, kZModal);

    pf::Node* badge = childByName("god_level_node");
    // Without a badge the effect stays where it is, but the move still takes its full second and
    // the rest of the sequence follows.
    const pf::Point to = badge != nullptr ? badge->position() : from;
    std::vector<pf::Node*> holes;
    // The hole lies over the badge, so the target stays visible through the dark cover. Without
    // the frame the cover has no hole.
    if (pf::Sprite* hole = pf::Sprite::createFromFrame(kSpotlightFrame)) {
        hole->setPosition(to);
        holes.push_back(hole);
    }
    showBlackClipping(holes, {});

    pf::Ref<pf::Node> heldBadge(badge);
    effect->runAction(pf::Sequence::create({
        pf::MoveTo::create(1.0f, to),
        pf::Call::create([heldBadge] {
            if (!heldBadge) return;
            // Runs on the badge itself, beside the effect's own sequence, so the bounce adds
            // nothing to the time until then is called.
            heldBadge->runAction(
                pf::Sequence::create({pf::ScaleTo::create(0.05f, 1.2f), pf::ScaleTo::create(0.05f, 1.0f)}));
        }),
        pf::Delay::create(0.1f),
        pf::ScaleTo::create(0.1f, 2.0f),
        pf::ScaleTo::create(0.1f, 0.0f),
        pf::Call::create(pf::whileOnStage(this,
                                          [this, slot, then] {
                                              // The slot is released and the cover removed before
                                              // then runs, because then may open dialogs straight
                                              // away.
                                              if (slot >= 0 && slot < 8) animatingSlots &= ~(1u << slot);
                                              hideBlackClipping();
                                              if (then) then();
                                          })),
        pf::RemoveSelf::create(),
    }));
}

// Applies the level-up, then shows what came of it: the god-level dialog if that level changed,
// the messages one by one, and last the follow-up. When there is nothing to finish it returns
// without calling then.
void EdenScene::finishLevelUp(int slot, std::function<void()> then) {
    // Acts once, on a machine still holding an owned life.
    if (!finishUsable(slot)) return;
    MachineRule::Finish result = MachineRule::finish(slot);
    if (!result.done) return;
    if (field != nullptr) field->refreshLevelUpMachine();
    GoogleAnalytics::trackEvent(GAEventCategory::Trainer, GAEventAction::CharaLevelup,
                                GAEventLabel::getLevel(result.lifeLevel), 0);
    const bool godChanged = result.godChanged;
    const int godAfter = result.godAfter;
    if (godChanged && field != nullptr) field->refreshTree();
    if (godChanged)
        GoogleAnalytics::trackEvent(GAEventCategory::Eden, GAEventAction::GodLevelup, GAEventLabel::getLevel(godAfter),
                                    0);
    // Moves only the messages out; result.godBefore is still read further down and is not
    // affected.
    std::vector<std::string> messages = std::move(result.messages);

    // Normally the caller's then. At a god-level change whose tutorial is not done,
    // showGodLevel_Tutorial goes in between and is handed then to carry on with.
    std::function<void()> followUp = then;
    if (godChanged && !TutorialManager::getInstance()->doneExtraStatus(kExtraGodLevel))
        followUp = pf::whileOnStage(this, [this, then] { showGodLevel_Tutorial(then); });

    if (godChanged) {
        // The new level comes first and the old one second. If the dialog cannot be made, the code
        // falls through to the messages, so neither they nor the follow-up are lost.
        if (GodLevelUpModalLayer* dialog = GodLevelUpModalLayer::create(godAfter, result.godBefore)) {
            dialog->setOnClick(
                pf::whileOnStage(this, [this, messages, followUp] { showLevelUpModal(messages, 0, followUp); }));
            addChild(dialog, kZModal);
            dialog->show();
            return;
        }
    }
    showLevelUpModal(std::move(messages), 0, std::move(followUp));
}

// Shows texts[index] and calls itself with the next index on each tap. With two texts, 0 opens at
// once, 1 opens 0.2 seconds after the tap, and index 2 equals the size, so done runs.
void EdenScene::showLevelUpModal(std::vector<std::string> texts, int index, std::function<void()> done) {
    // An empty list ends here too, so done follows even when there is nothing to read.
    if (index < 0 || index >= static_cast<int>(texts.size())) {
        if (done) done();
        return;
    }
    // Captures by value, because for later messages it runs from the delayed action, after this
    // call has returned.
    auto open = [this, texts, index, done] {
        SimpleModalLayer* message = SimpleModalLayer::create(texts[static_cast<size_t>(index)]);
        // A message that cannot be made is skipped, so the chain still reaches done.
        if (message == nullptr) {
            showLevelUpModal(texts, index + 1, done);
            return;
        }
        message->setOnClick(
            pf::whileOnStage(this, [this, texts, index, done] { showLevelUpModal(texts, index + 1, done); }));
        addChild(message, kZModal);
        message->show();
    };
    if (index == 0) {
        open();
        return;
    }
    runAction(pf::Sequence::create({pf::Delay::create(0.2f), pf::Call::create(open)}));
}
