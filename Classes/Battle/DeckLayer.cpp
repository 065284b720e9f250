/*
 * Runs the bar of deck balls, whose status decides what a touch means. In the normal status a tap
 * asks the delegate to use a skill and a long press shows the life's details; in the deck status
 * balls can be dragged onto other slots. The show and hide methods switch the status together with
 * the list in the container. The deck and charges are read afresh from UserDataManager for each
 * redraw, so data is changed first and drawn after. Slots are tied to their nodes by numbered
 * names and, for balls, by tag.
 */
#include "Battle/DeckLayer.h"

#include <cstdio>

#include "Battle/DeckCharaSelectNode.h"
#include "Battle/PlayCharaSelectNode.h"
#include "Core/Const.h"
#include "Core/ConstEnum.h"
#include "Core/SoundManager.h"
#include "Gacha/CharaDetailNode.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "ui/Button.h"
#include "ui/LoadingBar.h"

namespace {

// Puts the slot into a name pattern: "deck_ball_%d" with 2 gives "deck_ball_2". The pattern must
// hold exactly one %d, and a result over 63 characters would be cut.
std::string slotName(const char* format, int slot) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, slot);
    return buffer;
}

std::string ballFile(int charaId) {
    return "images/chara/" + std::to_string(charaId) + "/ball.png";
}

// The ball dragged or dropped sits this far above the finger.
constexpr float kDragLift = 80.f;

}  // namespace

bool DeckLayer::init() {
    if (!pf::Layer::init()) return false;
    pf::SpriteFrames::instance().addSheet(kSheetFile);
    resetLongTap();
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch* touch) {
        // boundingBox() is in the parent's space, so the touch is converted to that space as well.
        pf::Rect box = boundingBox();
        // Moves the whole box down without making it taller: a bar from 0 to 200 takes touches
        // from -40 to 160, and those on its top strip pass to what lies behind.
        box.origin.y -= 40.f;
        const pf::Point inParent = parent() != nullptr ? parent()->toNodeSpace(touch->location()) : touch->location();
        return box.contains(inParent);
    };
    listener->onEnd = [this](pf::Touch*) { resetLongTap(); };
    pf::Stage::instance().events().addListener(listener, this);
    return true;
}

void DeckLayer::onEnter() {
    pf::Layer::onEnter();
    scheduleFrameUpdate();
    pf::Events& events = pf::Stage::instance().events();
    // Entering again without this would leave two listeners, and each charge change would redraw
    // twice.
    if (chargeListener != 0) events.off(chargeListener);
    chargeListener = events.on(
        UserDataNotification::DidChangeSkillChargeAll, [this] { redrawSkillCharge(); }, this);

    if (auto* secret = dynamic_cast<pf::ui::Button*>(childByName("btn_secret"))) {
        secret->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent event) {
            if (event == pf::ui::TouchEvent::Ended && delegate != nullptr) delegate->onTapSecret_DeckLayerDelegate();
        });
    }
    for (int i = 0; i < Const::MAX_DECK_SIZE; ++i) {
        auto* ball = dynamic_cast<pf::ui::Button*>(childByName(slotName("deck_ball_%d", i)));
        if (ball == nullptr) continue;
        // The ball's button and the drag listener below must both get the same touch: the button
        // serves taps and long presses, the listener drags. Their status checks keep the two from
        // acting together.
        ball->setSwallowTouches(false);
        // The tag carries the slot number to the handlers, which get only the node.
        ball->setTag(i);
        pf::TouchListener* drag = pf::TouchListener::create();
        drag->setSwallowTouches(false);
        drag->onBegin = [this, ball](pf::Touch* t) { return onBallTouchBegan(ball, t); };
        drag->onMove = [this](pf::Touch* t) { onBallTouchMoved(t); };
        drag->onEnd = [this, ball](pf::Touch* t) { onBallTouchEnded(ball, t); };
        events.addListener(drag, ball);
        // The ready sparkle waits hidden until the gauge asks for it.
        if (auto* particle = dynamic_cast<pf::Particles*>(childByName(slotName("skill_ok_particle_%d", i)))) {
            particle->setVisible(false);
            particle->stop();
        }
        ball->setTouchHandler([this, ball](pf::ui::Widget*, pf::ui::TouchEvent event) {
            switch (event) {
                case pf::ui::TouchEvent::Began:
                    // Starts the long-press count, which update() carries on frame by frame.
                    longTapSlot = ball->tag();
                    longTapFrames = 0;
                    break;
                case pf::ui::TouchEvent::Cancelled:
                    removeDetail();
                    resetLongTap();
                    break;
                case pf::ui::TouchEvent::Ended:
                    removeDetail();
                    // removeDetail() leaves detailShown as it is, so letting go after a long press
                    // only closes the panel and uses no skill. resetLongTap() clears the flag and
                    // so has to come after this test.
                    if (!detailShown) onClickDeckBall(ball);
                    resetLongTap();
                    break;
                default:
                    break;
            }
        });
    }
    redrawDeckBall();
    redrawSkillCharge();
}

void DeckLayer::onExit() {
    pf::Layer::onExit();
    // Only the bar's own listener goes: others hear the charges still.
    if (chargeListener != 0) pf::Stage::instance().events().off(chargeListener);
    // Zero stands for no listener, so the next onEnter() registers a new one.
    chargeListener = 0;
}

// Counts frames, not seconds, while a ball is held. With a limit of 30 the panel would open on the
// 31st frame. It waits for nothing when no slot is held (-1), and detailShown keeps a second panel
// from opening during the same press.
void DeckLayer::update(float dt) {
    pf::Layer::update(dt);
    if (status != kStatusNormal || longTapSlot < 0 || detailShown) return;
    if (++longTapFrames <= kLongTapFrames) return;
    const int id = deckId(longTapSlot);
    CharaDetailNode* detail = CharaDetailNode::createFromCsb();
    // detailShown is still false here, so the next frame tries again.
    if (detail == nullptr) return;
    detail->drawCharaData(id);
    detail->setPosition(pf::Point(contentSize().width / 2.f, 1300.f));
    detail->setName(kDetailName);
    addChild(detail);
    detailShown = true;
}

void DeckLayer::removeDetail() {
    if (childByName(kDetailName) != nullptr) removeChildByName(kDetailName, true);
}

void DeckLayer::resetLongTap() {
    longTapSlot = -1;
    longTapFrames = 0;
    detailShown = false;
}

// A slot outside the stored deck counts as empty, so callers can pass any slot number without
// checking the deck's length.
int DeckLayer::deckId(int slot) {
    const pf::ValueList deck = UserDataManager::getInstance()->getDeck();
    if (slot < 0 || slot >= static_cast<int>(deck.size())) return Const::NULL_CHARA_ID;
    return deck[static_cast<size_t>(slot)].toInt();
}

// In the other statuses a tap on a ball does nothing here, as the bar then serves a list.
void DeckLayer::onClickDeckBall(pf::Node* sender) {
    if (status != kStatusNormal || sender == nullptr) return;
    if (delegate != nullptr) delegate->onTapUseSkill_DeckLayerDelegate(sender->tag());
}

// Returning false outside the deck status leaves the touch to the button alone.
bool DeckLayer::onBallTouchBegan(pf::Node* ball, pf::Touch* touch) {
    if (status != kStatusDeck) return false;
    if (!ball->boundingBox().contains(toNodeSpace(touch->location()))) return false;
    SoundManager::getInstance()->playSoundEffect("deck_drag.mp3");
    // One dragged picture exists at a time; one left from another touch goes before the pointer is
    // overwritten, as it could not be reached afterwards.
    if (draggedBall != nullptr) removeChild(draggedBall, true);
    draggedBall = pf::Sprite::create(ballFile(deckId(ball->tag())));
    // Without a picture the touch is still taken, but the move and end handlers then find null and
    // do nothing.
    if (draggedBall == nullptr) return true;
    draggedBall->setScale(1.2f);
    // The lift is added in screen space, before the conversion, just as in the move and end
    // handlers.
    draggedBall->setPosition(toNodeSpace(touch->location() + pf::Point(0.f, kDragLift)));
    addChild(draggedBall);
    return true;
}

void DeckLayer::onBallTouchMoved(pf::Touch* touch) {
    if (draggedBall != nullptr) draggedBall->setPosition(toNodeSpace(touch->location() + pf::Point(0.f, kDragLift)));
}

// The slot is chosen by where the picture was, not the finger: a finger let go at (200, 100) drops
// at (200, 180). A null draggedBall means that there is nothing to drop.
void DeckLayer::onBallTouchEnded(pf::Node* ball, pf::Touch* touch) {
    if (draggedBall == nullptr) return;
    removeChild(draggedBall, true);
    draggedBall = nullptr;
    onDragEnd(touch->location() + pf::Point(0.f, kDragLift), deckId(ball->tag()));
}

// Shared by balls dragged along the bar and cards dropped from the list; the point is in screen
// coordinates in both cases. The first ball whose box holds it takes the life, and a drop outside
// the balls changes nothing.
void DeckLayer::onDragEnd(const pf::Point& point, int charaId) {
    UserDataManager* user = UserDataManager::getInstance();
    const pf::Point local = toNodeSpace(point);
    for (int i = 0; i < Const::MAX_DECK_SIZE; ++i) {
        pf::Node* ball = childByName(slotName("deck_ball_%d", i));
        if (ball == nullptr || !ball->boundingBox().contains(local)) continue;
        const CharaData target = user->getCharaData(deckId(i));
        // The life now in the slot may not be replaced while its skill is running; the delegate is
        // told and the deck stays as it was.
        if (target.useSkill) {
            if (delegate != nullptr) delegate->errorChangeDeckWithUsingSkill_DeckLayerDelegate();
            return;
        }
        SoundManager::getInstance()->playSoundEffect("deck_drag.mp3");
        user->setDeck(i, charaId);
        // These redraws read the deck back from UserDataManager, so they must follow setDeck().
        redrawDeckBall();
        redrawSkillCharge();
        pf::Node* container = getListContainer();
        // The container may be empty or hold the level-up list under the same tag; the cast lets
        // only the deck-edit list through, whose marks have to follow the new deck.
        if (auto* list =
                dynamic_cast<DeckCharaSelectNode*>(container != nullptr ? container->childByTag(kListTag) : nullptr))
            list->redrawSelectedDeckChara();
        if (delegate != nullptr) delegate->onChangeDeckChara_DeckLayerDelegate();
        return;
    }
}

void DeckLayer::setStatus(kStatus s) {
    status = s;
    redrawDeckBall();
    redrawSkillCharge();
}

// Slots beyond the end of a short deck are drawn with the id of an empty slot, so no ball keeps an
// old picture.
void DeckLayer::redrawDeckBall() {
    const pf::ValueList deck = UserDataManager::getInstance()->getDeck();
    for (int i = 0; i < Const::MAX_DECK_SIZE; ++i) {
        const int id = i < static_cast<int>(deck.size()) ? deck[static_cast<size_t>(i)].toInt() : Const::NULL_CHARA_ID;
        auto* ball = dynamic_cast<pf::ui::Button*>(childByName(slotName("deck_ball_%d", i)));
        if (ball == nullptr) continue;
        ball->setNormalImage(ballFile(id));
        ball->stopAllActions();
    }
}

// Puts each gauge into one of three states: an empty slot shows nothing, a charging one its
// background and bar, a full one the ready mark and sparkle. Slots past the end of the stored deck
// are left untouched.
void DeckLayer::redrawSkillCharge() {
    UserDataManager* user = UserDataManager::getInstance();
    const pf::ValueList deck = user->getDeck();
    for (int i = 0; i < Const::MAX_DECK_SIZE && i < static_cast<int>(deck.size()); ++i) {
        pf::Node* gauge = childByName(slotName("skill_charge_%d", i));
        auto* particle = dynamic_cast<pf::Particles*>(childByName(slotName("skill_ok_particle_%d", i)));
        if (gauge == nullptr) continue;
        pf::Node* bg = gauge->childByName("bg");
        auto* bar = dynamic_cast<pf::ui::LoadingBar*>(gauge->childByName("loading_bar"));
        pf::Node* ok = gauge->childByName("skill_ok");
        auto show = [](pf::Node* n, bool on) {
            if (n != nullptr) n->setVisible(on);
        };
        auto quiet = [particle] {
            if (particle == nullptr) return;
            particle->setVisible(false);
            particle->stop();
        };
        const int id = deck[static_cast<size_t>(i)].toInt();
        if (id == Const::NULL_CHARA_ID) {
            show(bg, false);
            show(bar, false);
            show(ok, false);
            quiet();
            continue;
        }
        const CharaData record = user->getCharaData(id);
        // A life that needs no charge at all falls to the ready branch, so the division below does
        // not meet a need of zero.
        if (record.needSkillCharge > record.currentSkillCharge) {
            show(bg, true);
            show(bar, true);
            show(ok, false);
            quiet();
            // A need of 50 with 20 charged fills the bar to 40 percent. While the skill is in use
            // the bar shows its remaining time from drawUseSkill(), which must not be overwritten
            // here.
            if (!record.useSkill && bar != nullptr)
                bar->setPercent(static_cast<float>(record.currentSkillCharge) /
                                static_cast<float>(record.needSkillCharge) * 100.f);
        } else {
            show(bg, false);
            show(bar, false);
            show(ok, true);
            // This runs on every charge change, so a sparkle already playing is left alone;
            // restarting it each time would make it stutter.
            if (particle != nullptr && !particle->isActive()) {
                particle->setVisible(true);
                particle->restart();
            }
        }
    }
}

// Turns the charge gauge into a countdown for a running skill: 3 left of 12 fills it to 25
// percent. A total of zero gives an empty bar instead of a division by zero.
void DeckLayer::drawUseSkill(int slot, float remaining, float total) {
    pf::Node* gauge = childByName(slotName("skill_charge_%d", slot));
    if (gauge == nullptr) return;
    if (pf::Node* ok = gauge->childByName("skill_ok")) ok->setVisible(false);
    if (pf::Node* bg = gauge->childByName("bg")) bg->setVisible(true);
    if (auto* bar = dynamic_cast<pf::ui::LoadingBar*>(gauge->childByName("loading_bar"))) {
        bar->setVisible(true);
        bar->setImage("play_skill_gauge_bar_on.png", pf::ImageSource::Frame);
        bar->setPercent(total > 0.f ? remaining / total * 100.f : 0.f);
    }
    if (auto* particle = dynamic_cast<pf::Particles*>(childByName(slotName("skill_ok_particle_%d", slot)))) {
        particle->setVisible(false);
        particle->stop();
    }
}

// Brings back the charging look with an empty bar. Which parts of the gauge are visible is left to
// redrawSkillCharge().
void DeckLayer::stopUseSkill(int slot) {
    pf::Node* gauge = childByName(slotName("skill_charge_%d", slot));
    if (gauge == nullptr) return;
    if (auto* bar = dynamic_cast<pf::ui::LoadingBar*>(gauge->childByName("loading_bar"))) {
        bar->setImage("play_skill_gauge_bar_off.png", pf::ImageSource::Frame);
        bar->setPercent(0.f);
    }
}

std::vector<pf::Point> DeckLayer::getDeckBallPositions() const {
    std::vector<pf::Point> positions;
    for (int i = 0; i < Const::MAX_DECK_SIZE; ++i) {
        pf::Node* ball = childByName(slotName("deck_ball_%d", i));
        // A missing ball still adds a point, so that index i in the result always means slot i.
        // Positions are in screen space, free of the bar's own place.
        positions.push_back(ball != nullptr ? toWorldSpace(ball->position()) : pf::Point());
    }
    return positions;
}

// The status changes first, so the bar enters the level-up mode even if the container or list is
// not there.
void DeckLayer::showLevelUpCharaSelectNode(bool needBtnSuicide, bool needBtnSort) {
    setStatus(kStatusLevelUp);
    pf::Node* container = getListContainer();
    if (container == nullptr) return;
    // Both kinds of list share one tag, so whichever is open is removed and two never lie on top
    // of each other.
    if (container->childByTag(kListTag) != nullptr) container->removeChildWithTag(kListTag, true);
    PlayCharaSelectNode* list = PlayCharaSelectNode::create();
    if (list == nullptr) return;
    list->setTag(kListTag);
    list->setPosition(pf::Point(0.f, 155.f));
    list->setNeedBtnSuicide(needBtnSuicide);
    list->setNeedBtnSort(needBtnSort);
    container->addChild(list);
    list->setDelegate(this);
}

void DeckLayer::showDeckCharaSelectNode(bool needBtnSuicide, bool needBtnSort) {
    setStatus(kStatusDeck);
    pf::Node* container = getListContainer();
    if (container == nullptr) return;
    if (container->childByTag(kListTag) != nullptr) container->removeChildWithTag(kListTag, true);
    DeckCharaSelectNode* list = DeckCharaSelectNode::create();
    if (list == nullptr) return;
    list->setTag(kListTag);
    list->setPosition(pf::Point(0.f, 155.f));
    // The flags have to be set before addChild(), since the list reads them when it enters the
    // scene.
    list->setNeedBtnSuicide(needBtnSuicide);
    list->setNeedBtnSort(needBtnSort);
    // A card from the list lands by the same rules as a ball dragged along the bar.
    list->setOnDragEnd([this](const pf::Point& point, int charaId) { onDragEnd(point, charaId); });
    container->addChild(list);
}

// Back in the normal status, taps on the balls use skills again; calling it with no list open is
// harmless.
void DeckLayer::hideCharaSelectNode() {
    setStatus(kStatusNormal);
    pf::Node* container = getListContainer();
    if (container != nullptr && container->childByTag(kListTag) != nullptr)
        container->removeChildWithTag(kListTag, true);
}

// Buys one attack level for the life in the cell. The delegate hears the outcome either way, even
// for a null cell, so that it can answer a refusal too.
bool DeckLayer::onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* cell) {
    bool result = false;
    if (cell != nullptr) {
        UserDataManager* user = UserDataManager::getInstance();
        const int id = cell->getCharaId();
        const CharaData record = user->getCharaData(id);
        const AttackLevelData row =
            AttackLevelDataManager::getInstance()->getData(record.attackLevel, cell->getGrade());
        const int price = row.getRequireLevelupCoin(cell->getGrade());
        // The level must have a table row, must not be the highest for this kind of life, and the
        // coins must cover the price; having exactly the price is enough.
        if (!row.isNull() && !row.isMax(static_cast<ConstEnum::CharaType>(record.charaType)) &&
            user->getHasCoin() >= price) {
            user->useCoin(price, true);
            user->incrementCharaAttackLevel(id);
            pf::Node* container = getListContainer();
            // Comes after the payment and the new level, so that the cell is drawn from the
            // changed data.
            if (auto* list = dynamic_cast<BaseCharaSelectNode*>(container != nullptr ? container->childByTag(kListTag)
                                                                                     : nullptr))
                list->redrawCell(cell);
            result = true;
        }
    }
    if (delegate != nullptr) delegate->onAttackLevelUp_DeckLayerDelegate(result);
    return result;
}
