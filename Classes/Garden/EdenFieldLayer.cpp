/*
 * Keeps the garden's facilities in step with the saved player data and passes taps on them to the
 * delegate. Facilities are found by name under the "touch_objects" container, and the number in a
 * name is the tree or slot index. The refresh methods redraw one kind of facility from the
 * managers, while updateFieldStatus, run on entering and then once a second, moves waits and bear
 * steps on and marks waits that are over as finished. Start times are clamped before that step
 * reads them, and the badges are checked again after each refresh and on a change of the god
 * level.
 */
#include "Garden/EdenFieldLayer.h"

#include <cstdlib>
#include <map>

#include "Core/UtilDate.h"
#include "Framework/BatchNode.h"
#include "Garden/ConstructionAngelLayer.h"
#include "Garden/FacilityVisual.h"
#include "Garden/FridgeLayer.h"
#include "Garden/GachaMachineLayer.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/TreeLayer.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "scene/Sprite.h"

namespace {

UserDataManager* user() {
    return UserDataManager::getInstance();
}

constexpr size_t kTreePrefix = 5;      // "tree_"
constexpr size_t kMachinePrefix = 16;  // "levelup_machine_"

// Reads the index back out of a child's name: "tree_3" with prefix 5 gives 3. A name that ends at
// the prefix gives 0, and so does a rest that is not a number, since atoi returns 0 for it; such a
// child counts as index 0.
int numberAfter(const std::string& name, size_t prefix) {
    return name.size() > prefix ? std::atoi(name.c_str() + prefix) : 0;
}

// The life a working or finished slot holds, or 0 when the save names none the player owns.
int ownedLifeIn(int slot) {
    // An id of 0 or less and an id without a record both end in the warning. Nothing is written
    // back: the caller changes only the status it shows, and the saved slot keeps its content.
    const int id = LevelUpDataManager::getLevelUpChara(slot);
    if (id > 0 && !user()->getCharaData(id).isNull()) return id;
    pf::warn("garden_machine", "slot " + std::to_string(slot) + " holds life " + std::to_string(id) +
                                   ", which is not owned: shown empty");
    return 0;
}

}  // namespace

EdenFieldLayer::~EdenFieldLayer() {
    // The timer's function captures this, so it must not outlive the field.
    unschedule(kStatusTimerKey);
}

void EdenFieldLayer::onEnter() {
    pf::Node::onEnter();
    // Clamping comes first because the refreshes below already draw times worked out from the
    // saved starts.
    clampFutureStartTimes();
    refreshTree();
    refreshLevelUpMachine();
    refreshFridge();
    // Runs the step once by hand, as the timer's first call comes only after a second.
    updateFieldStatus(0);
    // Scheduling the key again replaces the timer: one step a second whatever the entries.
    schedule([this](float dt) { updateFieldStatus(dt); }, 1.0f, kStatusTimerKey);
    // The field can enter more than once, but its listeners are added only the first time; without
    // the flag each entry would add another set and every change would be handled several times.
    if (!listening) {
        listening = true;
        pf::Events& events = pf::Stage::instance().events();
        events.on(
            UserDataNotification::DidChangeGodLevel,
            [this]() {
                checkConstructionBatchTrainer();
                checkConstructionBatchFarm();
                checkConstructionBatchFridge();
            },
            this);
        // The bubble over an empty machine depends on the apples held, so a change of them redraws
        // the machines.
        events.on(
            UserDataNotification::DidChangeHasApple, [this]() { refreshLevelUpMachine(); }, this);
    }
    popIn();
}

// Each facility grows from nothing to 1.2 times its size in 0.1 seconds and settles at 1.0 in
// another 0.05. The anchor is moved to the bottom middle for the growth and put back by the last
// action, once the scale is 1.0 again.
void EdenFieldLayer::popIn() {
    pf::Node* objects = getTouchObjects();
    if (objects == nullptr) return;
    const pf::Point bottomMiddle(0.5f, 0.f);
    for (pf::Node* child : objects->children()) {
        const pf::Point remembered = child->anchor();
        child->setScale(0.f);
        if (remembered != bottomMiddle) {
            // The position then names the lower-left corner whatever the anchor, so that the
            // grow from the bottom middle does not move the facility.
            child->setAnchorIgnored(true);
            child->setAnchor(bottomMiddle);
        }
        pf::Node* target = child;
        child->runAction(
            pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.2f), pf::ScaleTo::create(0.05f, 1.0f),
                                  pf::Call::create([target, remembered]() { target->setAnchor(remembered); })}));
    }
}

// ---- Taps ----

bool EdenFieldLayer::onTap(const pf::Point& point) {
    pf::Node* objects = getTouchObjects();
    if (objects == nullptr) return false;
    // A delegate call may close the screen or rebuild the field. The reference keeps the field
    // alive until the method returns, and the copied child list keeps the loop valid if the
    // children change.
    pf::Ref<EdenFieldLayer> keep(this);
    const std::vector<pf::Node*> candidates = objects->children();
    for (pf::Node* child : candidates) {
        if (!child->boundingBox().contains(point)) continue;
        if (!child->isVisible()) continue;
        if (auto* machine = dynamic_cast<LevelUpMachineLayer*>(child)) {
            // A machine can refuse a tap that lies in its box but beside its button or picture;
            // the search then goes on, so a facility overlapped by that empty area can still take
            // it. For the other kinds the first visible box hit ends the search.
            if (onTapSkillMachine(machine, point)) return true;
            continue;
        }
        if (auto* tree = dynamic_cast<TreeLayer*>(child)) return onTapTree(tree);
        if (delegate != nullptr) {
            const std::string& name = child->name();
            if (name == "fridge")
                delegate->onTapFridge();
            else if (name == "gacha")
                delegate->onTapGacha();
            else if (name == "stone")
                delegate->onTapStone();
            else if (name == "shop")
                delegate->onTapShop();
            else if (name == "news")
                delegate->onTapNews();
            else if (name == "angel_trainer")
                delegate->onTapConstructionTrainerAngel();
            else if (name == "angel_farm")
                delegate->onTapConstructionFarmAngel();
        }
        // The tap counts as taken even with no delegate or with a name that matches none of the
        // above, so it does not reach a child later in the list.
        return true;
    }
    return false;
}

bool EdenFieldLayer::onTapTree(TreeLayer* tree) {
    if (delegate != nullptr) delegate->onTapTree(numberAfter(tree->name(), kTreePrefix));
    return true;
}

bool EdenFieldLayer::onTapSkillMachine(LevelUpMachineLayer* machine, const pf::Point& point) {
    const int slot = numberAfter(machine->name(), kMachinePrefix);
    // The boxes tested below lie in the spaces of different parents, so the point goes through
    // world space and is converted into the space each box belongs to.
    const pf::Point world = toWorldSpace(point);
    // On a locked machine only the "add" child reacts, and the tap asks to buy the slot. On any
    // other machine only the picture reacts.
    if (machine->getStatus() == LevelUpDataConst::Lock) {
        pf::Node* add = requiredChild(machine, "add", "LevelUpMachineLayer");
        if (add == nullptr || !add->boundingBox().contains(machine->toNodeSpace(world))) return false;
        if (delegate != nullptr) delegate->onTapBuyLevelUpMachineBuy(slot);
        return true;
    }
    pf::Node* picture = machine->getMachinePicture();
    if (picture == nullptr || !picture->boundingBox().contains(picture->parent()->toNodeSpace(world))) return false;
    // While the trainer is under construction the tap is still taken but not passed on, so nothing
    // opens and nothing behind the machine reacts.
    if (!user()->isConstructionTrainer() && delegate != nullptr) delegate->onTapLevelUpMachine(slot);
    return true;
}

// ---- The one-second step ----

void EdenFieldLayer::clampFutureStartTimes() {
    // One reading of the clock serves every tree and life below. For example, with a saved start
    // of 5000 and a clock now at 1400, the start becomes 1400 and the wait begins again at its
    // full length. A start equal to now is left alone, so a repeated call writes nothing for it.
    const int64_t now = SaveStore::now();
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree)
        if (TreeDataManager::getStartTime(tree) > now) TreeDataManager::setStartTime(tree, now);
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        const int id = LevelUpDataManager::getLevelUpChara(slot);
        if (id <= 0) continue;
        const CharaData life = user()->getCharaData(id);
        // Only a life that is really levelling up is touched; an empty slot, a life without a
        // record or a finished one keeps its saved time.
        if (!life.isNull() && life.doingLevelUp && life.startTimeLevelUp > now) LevelUpDataManager::shortening(id, now);
    }
    UserDataManager* u = user();
    // Restarting a running construction saves now as its start and keeps it running.
    if (u->getConstructionStatusFarm() == 1 && u->getStartTimeConstructionFarm() > now) u->setConstructionFarm();
    // Status 1 is a running construction. One with status 2 is finished and must not get here,
    // because starting it again would throw the finished wait away.
    if (u->getConstructionStatusTrainer() == 1 && u->getStartTimeConstructionTrainer() > now)
        u->setConstructionTrainer();
    if (u->getConstructionStatusFridge() == 1 && u->getStartTimeConstructionFridge() > now) u->setConstructionFridge();
}

void EdenFieldLayer::updateFieldStatus(float delta) {
    (void)delta;
    pf::Ref<EdenFieldLayer> keep(this);
    // Repeated at every step, since the device clock can also be turned back while the field is on
    // screen.
    clampFutureStartTimes();
    if (!user()->isConstructionFarm()) {
        for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
            if (!TreeDataManager::isUnlock(tree)) continue;
            if (TreeLayer* layer = getTreeLayer(tree)) layer->setBearStep(TreeDataManager::getBearAppleStep(tree));
        }
    } else {
        updateConstructionFarmTimeText();
    }
    // While the trainer is being built, no slot is moved to finished. The lives' start times stay
    // saved, so a wait that ran out in the meantime is noticed at the first step after the
    // construction ends.
    if (!user()->isConstructionTrainer()) {
        bool finished = false;
        for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
            if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Working) continue;
            if (updateLevelUpMachineTimeText(slot)) {
                // This is the one place here that marks a level-up as finished;
                // refreshLevelUpMachine draws the time too but ignores the result.
                LevelUpDataManager::setComplate(slot);
                finished = true;
            }
        }
        // Several waits ending in one second redraw the machines once.
        if (finished) refreshLevelUpMachine();
    } else {
        updateConstructionTrainerTimeText();
    }
    if (user()->isConstructionFridge()) updateConstructionFridge();
}

// Draws the time left of the slot's life and tells whether its wait is over. The length comes from
// the row of the life's present level. A slot with no life, or with one not levelling up or
// without a start time, gives false and is never completed by the step.
bool EdenFieldLayer::updateLevelUpMachineTimeText(int slot) {
    const CharaData life = user()->getCharaData(LevelUpDataManager::getLevelUpChara(slot));
    if (life.isNull() || !life.doingLevelUp || life.startTimeLevelUp == 0) return false;
    const float wait = CharaLevelDataManager::getInstance()->getData(life.charaLevel).requireLevelupTime;
    const float percent = UtilDate::getRestTimePercentage(life.startTimeLevelUp, wait);
    if (LevelUpMachineLayer* machine = getLevelUpMachineLayer(slot))
        machine->drawTime(percent, UtilDate::getRestTimeString(life.startTimeLevelUp, wait));
    // The percentage grows towards 100 as the wait passes. The result does not depend on the
    // picture, so a slot whose machine is not in the scene is completed as well.
    return percent >= 100.f;
}

namespace {

// One pattern for the three building sites: finished stays finished, a wait that is over
// is marked finished, else the time left is drawn.
template <class Node>
void drawConstruction(Node* node, int status, int64_t start, float wait, void (UserDataManager::*finish)()) {
    // Testing for finished first keeps the step from calling the finish setter again every second
    // until the player collects the building.
    if (status == 2) {
        if (node != nullptr) node->drawComplate();
        return;
    }
    const float percent = UtilDate::getRestTimePercentage(start, wait);
    if (percent >= 100.f) {
        (user()->*finish)();
        // The state is saved even when the node is null; only the drawing is left out.
        if (node != nullptr) node->drawComplate();
        return;
    }
    if (node != nullptr) node->drawTime(percent, UtilDate::getRestTimeString(start, wait));
}

}  // namespace

void EdenFieldLayer::updateConstructionFarmTimeText() {
    UserDataManager* u = user();
    // The wait is that of the level the farm has now, as the level is not raised while the
    // construction runs here.
    drawConstruction(getFarmConstructionAngelLayer(), u->getConstructionStatusFarm(), u->getStartTimeConstructionFarm(),
                     FarmLevelDataManager::getInstance()->getData(u->getFarmLevel()).requireLevelupTime,
                     &UserDataManager::setComplateConstructionFarm);
}

void EdenFieldLayer::updateConstructionTrainerTimeText() {
    UserDataManager* u = user();
    drawConstruction(getTrainerConstructionAngelLayer(), u->getConstructionStatusTrainer(),
                     u->getStartTimeConstructionTrainer(),
                     TrainerLevelDataManager::getInstance()->getData(u->getTrainerLevel()).requireLevelupTime,
                     &UserDataManager::setComplateConstructionTrainer);
}

void EdenFieldLayer::updateConstructionFridge() {
    UserDataManager* u = user();
    drawConstruction(getFridgeLayer(), u->getConstructionStatusFridge(), u->getStartTimeConstructionFridge(),
                     FridgeLevelDataManager::getInstance()->getData(u->getFridgeLevel()).requireLevelupTime,
                     &UserDataManager::setComplateConstructionFridge);
}

// ---- Refreshes ----

void EdenFieldLayer::refreshTree() {
    UserDataManager* u = user();
    // Read once, so that all trees and the angel agree within one refresh. A locked tree shows as
    // locked even during a construction, and the bear step is set only on trees shown as normal.
    const bool building = u->isConstructionFarm();
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
        TreeLayer* layer = getTreeLayer(tree);
        if (layer == nullptr) continue;
        layer->setLevel(u->getFarmLevel());
        if (!TreeDataManager::isUnlock(tree)) {
            layer->setStatus(TreeDataConst::Lock);
        } else if (building) {
            layer->setStatus(TreeDataConst::Construction);
        } else {
            layer->setStatus(TreeDataConst::Normal);
            layer->setBearStep(TreeDataManager::getBearAppleStep(tree));
        }
    }
    if (building) updateConstructionFarmTimeText();
    if (ConstructionAngelLayer* angel = getFarmConstructionAngelLayer()) angel->setVisibleTime(building);
    checkConstructionBatchFarm();
}

void EdenFieldLayer::refreshLevelUpMachine() {
    pf::Ref<EdenFieldLayer> keep(this);
    UserDataManager* u = user();
    const TrainerLevelData trainer = TrainerLevelDataManager::getInstance()->getData(u->getTrainerLevel());
    const int apples = u->getHasApple();
    const int diamonds = u->getHasDiamond();
    // Becomes true as soon as one life could start a level-up now: it is idle, below the trainer's
    // highest level, not at the table's last row, and its price is covered. Holding exactly the
    // price is enough: with 300 apples a price of 300 passes and 301 does not.
    bool canLevelUp = false;
    // One table lookup per level met, not per life.
    std::map<int, CharaLevelData> rows;
    for (const pf::Value& v : u->getHasCharaIds()) {
        const CharaData life = u->getCharaData(v.toInt());
        if (life.isNull() || life.doingLevelUp || life.charaLevel >= trainer.maxCharaLevel) continue;
        auto found = rows.find(life.charaLevel);
        if (found == rows.end())
            found = rows.emplace(life.charaLevel, CharaLevelDataManager::getInstance()->getData(life.charaLevel)).first;
        const CharaLevelData& row = found->second;
        if (row.isMax() || row.requireLevelupApple > apples || row.requireLevelupDiamond > diamonds) continue;
        canLevelUp = true;
        break;
    }
    const bool building = u->isConstructionTrainer();
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        LevelUpMachineLayer* machine = getLevelUpMachineLayer(slot);
        if (machine == nullptr) continue;
        machine->setLevel(u->getTrainerLevel());
        int status = LevelUpDataManager::getStatus(slot);
        // The status comes from the save, so a value outside Lock to Done is possible and is drawn
        // as empty. The test relies on Lock being the lowest constant and Done the highest.
        if (status < LevelUpDataConst::Lock || status > LevelUpDataConst::Done) {
            pf::warn("garden_machine",
                     "slot " + std::to_string(slot) + " has status " + std::to_string(status) + ": shown empty");
            status = LevelUpDataConst::Empty;
        }
        int life = 0;
        if (status == LevelUpDataConst::Working || status == LevelUpDataConst::Done) {
            life = ownedLifeIn(slot);
            if (life == 0) status = LevelUpDataConst::Empty;
        }
        // Construction overrides whatever the slot was doing: only locked or bought still matters
        // for the picture, and the life inside is not handed to the machine.
        if (building) {
            status = status == LevelUpDataConst::Lock ? LevelUpMachineLayer::kStatusConstructionLocked
                                                      : LevelUpMachineLayer::kStatusConstructionBought;
            updateConstructionTrainerTimeText();
        }
        // The life and its time are given to the machine before setStatus at the end of the loop.
        if (life != 0 && !building) {
            machine->setSkillUpChara(life);
            if (status == LevelUpDataConst::Working) updateLevelUpMachineTimeText(slot);
        }
        // A slot shown as empty because its life is not owned gets the bubble as well, since the
        // corrected status is tested and not the saved one.
        if (canLevelUp && status == LevelUpDataConst::Empty)
            machine->showCanLevelUpFukidashi();
        else
            machine->hideCanLevelUpFukidashi();
        machine->setStatus(status);
    }
    if (building) updateConstructionTrainerTimeText();
    if (ConstructionAngelLayer* angel = getTrainerConstructionAngelLayer()) angel->setVisibleTime(building);
    checkConstructionBatchTrainer();
}

void EdenFieldLayer::refreshFridge() {
    UserDataManager* u = user();
    FridgeLayer* fridge = getFridgeLayer();
    if (fridge != nullptr) {
        fridge->setLevel(u->getFridgeLevel());
        if (u->isConstructionFridge()) {
            fridge->setConstruction();
            updateConstructionFridge();
        } else {
            fridge->removeConstruction();
        }
    }
    checkConstructionBatchFridge();
}

// ---- Badges ----

void EdenFieldLayer::checkBatch(const std::string& name, bool underConstruction, int level, int allowed) {
    // The badge is a direct child of the field, unlike the facilities, which sit in the touch
    // container. The level must be below the one allowed: 3 of 4 shows the badge, 4 of 4 hides it
    // and stops its animation.
    auto* badge = dynamic_cast<BatchNode*>(childByName(name));
    if (badge == nullptr) return;
    if (!underConstruction && level < allowed) {
        badge->setVisible(true);
        badge->play();
    } else {
        badge->setVisible(false);
        badge->stop();
    }
}

void EdenFieldLayer::checkConstructionBatchTrainer() {
    UserDataManager* u = user();
    // The god level's row sets how high the trainer may go, so a new god level can bring the badge
    // up without any change to the trainer.
    const GodLevelData god = GodLevelDataManager::getInstance()->getData(u->getGodLevel());
    checkBatch("batch_trainer", u->isConstructionTrainer(), u->getTrainerLevel(), god.trainerLevel);
}

void EdenFieldLayer::checkConstructionBatchFarm() {
    UserDataManager* u = user();
    const GodLevelData god = GodLevelDataManager::getInstance()->getData(u->getGodLevel());
    checkBatch("batch_farm", u->isConstructionFarm(), u->getFarmLevel(), god.farmLevel);
}

void EdenFieldLayer::checkConstructionBatchFridge() {
    UserDataManager* u = user();
    const GodLevelData god = GodLevelDataManager::getInstance()->getData(u->getGodLevel());
    checkBatch("batch_fridge", u->isConstructionFridge(), u->getFridgeLevel(), god.fridgeLevel);
}

// ---- Lookups ----

namespace {
template <class T>
T* touchObject(const EdenFieldLayer* field, const std::string& name) {
    // Null stands for three cases alike: no container, no child of that name, or a child of
    // another type. Callers therefore have to test the result.
    pf::Node* objects = field->getTouchObjects();
    return objects == nullptr ? nullptr : dynamic_cast<T*>(objects->childByName(name));
}
}  // namespace

TreeLayer* EdenFieldLayer::getTreeLayer(int tree) const {
    return touchObject<TreeLayer>(this, "tree_" + std::to_string(tree));
}
LevelUpMachineLayer* EdenFieldLayer::getLevelUpMachineLayer(int slot) const {
    return touchObject<LevelUpMachineLayer>(this, "levelup_machine_" + std::to_string(slot));
}
FridgeLayer* EdenFieldLayer::getFridgeLayer() const {
    return touchObject<FridgeLayer>(this, "fridge");
}
ConstructionAngelLayer* EdenFieldLayer::getTrainerConstructionAngelLayer() const {
    return touchObject<ConstructionAngelLayer>(this, "angel_trainer");
}
ConstructionAngelLayer* EdenFieldLayer::getFarmConstructionAngelLayer() const {
    return touchObject<ConstructionAngelLayer>(this, "angel_farm");
}
GachaMachineLayer* EdenFieldLayer::getGachaMachineLayer() const {
    return touchObject<GachaMachineLayer>(this, "gacha");
}

pf::Point EdenFieldLayer::getLevelUpMachineLocalPosition(int slot) const {
    LevelUpMachineLayer* machine = getLevelUpMachineLayer(slot);
    if (machine == nullptr) return pf::Point();
    const pf::Size& size = machine->contentSize();
    // Adding half the size gives the centre when the position names the lower-left corner: a
    // machine at (100, 50) sized 80 by 60 gives (140, 80). The result is in the container's
    // coordinates, and a missing machine gives a default point.
    return machine->position() + pf::Point(size.width / 2, size.height / 2);
}

pf::Point EdenFieldLayer::getLevelUpMachineWorldPosition(int slot) const {
    LevelUpMachineLayer* machine = getLevelUpMachineLayer(slot);
    if (machine == nullptr) return pf::Point();
    const pf::Size& size = machine->contentSize();
    return toWorldSpace(machine->position()) + pf::Point(size.width / 2, size.height / 2);
}

// ---- Tutorial arrow ----

void EdenFieldLayer::showArrow(pf::Node* target, bool atCentre) {
    // The old arrow goes first, so at most one is shown, and a call with a missing target still
    // clears the one before.
    removeChildWithTag(kTagArrow);
    if (target == nullptr) return;
    pf::Sprite* arrow = pf::Sprite::create("images/tutorial/tutorial_arrow.png");
    if (arrow == nullptr) return;
    arrow->setRotation(180);
    arrow->setName(std::string("arrow_to_") + target->name());
    const pf::Size& size = target->contentSize();
    // The arrow stands over the middle of the target's width, at its top edge or at half its
    // height. For a target at (100, 50) sized 80 by 60 that is (140, 110) or (140, 80).
    arrow->setPosition(target->position().x + size.width / 2,
                       target->position().y + (atCentre ? size.height / 2 : size.height));
    // The two moves cancel out, 12 up and 12 down, so the endless repeat does not make the arrow
    // drift.
    arrow->runAction(pf::RepeatForever::create(pf::Sequence::create(
        {pf::MoveBy::create(0.4f, pf::Point(0, 12)), pf::MoveBy::create(0.1f, pf::Point(0, -12))})));
    addChild(arrow, 0, kTagArrow);
}

void EdenFieldLayer::showArrowToTree_Tutorial() {
    showArrow(getTreeLayer(0), false);
}
void EdenFieldLayer::showArrowToBuyMachine_Tutorial() {
    // Points at the middle of machine 0, while showArrowToMachine_Tutorial points at the top edge
    // of the same machine.
    showArrow(getLevelUpMachineLayer(0), true);
}
void EdenFieldLayer::showArrowToMachine_Tutorial() {
    showArrow(getLevelUpMachineLayer(0), false);
}
void EdenFieldLayer::showArrowToGacha_Tutorial() {
    showArrow(getGachaMachineLayer(), false);
}
void EdenFieldLayer::hideArrow_Tutorial() {
    removeChildWithTag(kTagArrow);
}
