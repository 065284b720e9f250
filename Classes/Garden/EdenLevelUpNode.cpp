/*
 * Fills the upgrade panel for one facility each time the node enters the stage. onEnter hides the
 * buttons and the construction mark, then picks a draw method by type, so type has to be set
 * before the node is added. That method loads a preview, reads the current and next level rows and
 * packs them into a Facility, which drawFacility turns into texts and one visible button. Clicks
 * are only passed on to two callbacks given by the owner; the panel itself spends nothing and
 * changes no user data.
 */
#include "Garden/EdenLevelUpNode.h"

#include "Core/Const.h"
#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Garden/FridgeLayer.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/TreeLayer.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/LayoutParams.h"
#include "ui/Text.h"

namespace {

// Price colours: kEnough for a price the player can pay, kShort for one that exceeds what the
// player has.
constexpr pf::Rgb kEnough{0xff, 0xff, 0xff};
constexpr pf::Rgb kShort{0xff, 0x2c, 0x2c};
// Child names of the four buttons that exclude each other. onEnter hides them from this list, so a
// button added to the panel has to be listed here too.
const char* const kButtons[] = {"btn", "btn_lock", "btn_complate", "btn_max"};

// The colour applies only when the node is a Text; the string is handed to setNodeText in either
// case.
void colouredText(pf::Node* node, const std::string& text, bool enough) {
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) t->setTextColor(pf::Rgba(enough ? kEnough : kShort));
    setNodeText(node, text);
}

}  // namespace

bool EdenLevelUpNode::init() {
    return pf::Node::init();
}

// Links the callback names stored in the scene file to the two click methods. A name not known
// here gives an empty function. The lambdas hold a bare this, so they are valid only as long as
// the node is.
pf::CallbackHandler::ClickFn EdenLevelUpNode::onLocateClickCallback(const std::string& callbackName) {
    if (callbackName == "onClickLevelUp") return [this](pf::Node* sender) { onClickLevelUp(sender); };
    if (callbackName == "onClickComplate") return [this](pf::Node* sender) { onClickComplate(sender); };
    return {};
}

void EdenLevelUpNode::onClickLevelUp(pf::Node*) {
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    // The owner may leave the callback unset; the click then only makes its sound.
    if (onClickLevelUpFn) onClickLevelUpFn();
}

void EdenLevelUpNode::onClickComplate(pf::Node*) {
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    if (onClickComplateFn) onClickComplateFn();
}

void EdenLevelUpNode::onEnter() {
    pf::Node::onEnter();
    if (pf::Node* bg = childByName("bg")) pf::ui::doLayout(bg);
    // The show methods only turn a button on, so the buttons have to be off before the drawing
    // starts. Otherwise two could be visible at once.
    for (const char* name : kButtons) {
        pf::Node* node = childByName(name);
        if (auto* button = dynamic_cast<pf::ui::Button*>(node)) button->setPressZoom(0);
        if (node != nullptr) node->setVisible(false);
    }
    // Off by default; drawFacility turns it on again only for a facility under construction.
    setVisibleDoing(false);
    switch (type) {
        case ConstEnum::EdenLevelUpType::Farm:
            drawFarm();
            break;
        case ConstEnum::EdenLevelUpType::Fridge:
            drawFridge();
            break;
        case ConstEnum::EdenLevelUpType::Trainer:
            drawTrainer();
            break;
    }
}

// Centres the preview on the holder's origin by moving it back half its size: a preview of 200 by
// 100 goes to (-100, -50). Without a preview or a holder the panel simply has no picture.
void EdenLevelUpNode::addPreview(pf::Node* preview) {
    pf::Node* holder = childByName("target_container");
    if (preview == nullptr || holder == nullptr) return;
    const pf::Size size = preview->contentSize();
    preview->setPosition(-size.width / 2, -size.height / 2);
    holder->addChild(preview);
}

void EdenLevelUpNode::drawFarm() {
    UserDataManager* user = UserDataManager::getInstance();
    // A file that fails to load, or whose root is of another class, costs only the picture; the
    // figures below are drawn all the same.
    if (auto* tree = dynamic_cast<TreeLayer*>(pf::SceneLoader::load("nodes/eden/tree/TreeLayer.csb"))) {
        tree->setLevel(user->getFarmLevel());
        tree->setStatus(TreeDataConst::Normal);
        tree->setBearStep(5);
        addPreview(tree);
    }
    FarmLevelDataManager* rows = FarmLevelDataManager::getInstance();
    const FarmLevelData current = rows->getData(user->getFarmLevel());
    // Asked for on the last level too. That does no harm to the display, because drawFacility uses
    // the next level's figures only when isMax is false.
    const FarmLevelData next = rows->getData(current.level + 1);
    // The values follow the field order of Facility. The -1 stands for the apple price, which
    // trees do not have, and the last value is the highest level the current god level allows.
    drawFacility({Const::FARM, "の強化", "1分間の収穫数", current.level, current.isMax(), current.perMinValue,
                  next.level, next.perMinValue, current.requireLevelupCoin, -1, user->getConstructionStatusFarm() != 0,
                  GodLevelDataManager::getInstance()->getData(user->getGodLevel()).farmLevel});
}

void EdenLevelUpNode::drawFridge() {
    UserDataManager* user = UserDataManager::getInstance();
    if (auto* fridge = dynamic_cast<FridgeLayer*>(pf::SceneLoader::load("nodes/eden/fridge/FridgeLayer.csb"))) {
        fridge->setLevel(user->getFridgeLevel());
        fridge->removeConstruction();
        addPreview(fridge);
    }
    FridgeLevelDataManager* rows = FridgeLevelDataManager::getInstance();
    const FridgeLevelData current = rows->getData(user->getFridgeLevel());
    const FridgeLevelData next = rows->getData(current.level + 1);
    // Unlike the trees, this facility also has an apple price, so the panel shows two prices.
    drawFacility({Const::FRIDGE, "拡張", "保管できる数", current.level, current.isMax(), current.storage, next.level,
                  next.storage, current.requireLevelupCoin, current.requireLevelupApple,
                  user->getConstructionStatusFridge() != 0,
                  GodLevelDataManager::getInstance()->getData(user->getGodLevel()).fridgeLevel});
}

void EdenLevelUpNode::drawTrainer() {
    UserDataManager* user = UserDataManager::getInstance();
    if (auto* machine = dynamic_cast<LevelUpMachineLayer*>(
            pf::SceneLoader::load("nodes/eden/levelup_machine/LevelUpMachineLayer.csb"))) {
        machine->setLevel(user->getTrainerLevel());
        machine->setStatus(2);
        machine->hideCanLevelUpFukidashi();
        addPreview(machine);
    }
    TrainerLevelDataManager* rows = TrainerLevelDataManager::getInstance();
    const TrainerLevelData current = rows->getData(user->getTrainerLevel());
    const TrainerLevelData next = rows->getData(current.level + 1);
    // The value compared before and after is the highest character level the facility permits, not
    // an amount produced or stored.
    drawFacility({Const::TRAINER, "の増強", "生命レベルの上限", current.level, current.isMax(), current.maxCharaLevel,
                  next.level, next.maxCharaLevel, current.requireLevelupCoin, current.requireLevelupApple,
                  user->getConstructionStatusTrainer() != 0,
                  GodLevelDataManager::getInstance()->getData(user->getGodLevel()).trainerLevel});
}

// Picks one state, testing in this order: last level, under construction, locked by the god level,
// ready to level up. With level 4 and next level 5, a cap of 4 shows the lock, while a cap of 5
// shows the level-up button. The texts common to the states are written afterwards.
void EdenLevelUpNode::drawFacility(const Facility& f) {
    UserDataManager* user = UserDataManager::getInstance();
    if (f.isMax) {
        drawTextLevelAfter("-");
        drawTextValueAfter("-");
        showBtnMax();
    } else {
        drawTextLevelAfter(std::to_string(f.nextLevel));
        drawTextValueAfter(UtilNumber::stringWithDigit(f.nextValue));
        // Tested before the cap, so a construction already running offers its completion even if
        // the next level lies above the cap.
        if (f.building) {
            setVisibleDoing(true);
            showBtnComplate();
        } else if (f.cap < f.nextLevel) {
            showBtnLock();
        } else {
            showBtn();
            // A price out of reach only changes colour; the button stays enabled, and what happens
            // on a click is up to the callback.
            drawTextCoin(UtilNumber::stringWithDigit(f.coin), user->getHasCoin() >= f.coin);
            // Zero is a real price and is shown as such; only a negative value means that no
            // apples are taken.
            if (f.apple >= 0) drawTextApple(UtilNumber::stringWithDigit(f.apple), user->getHasApple() >= f.apple);
        }
    }
    // Stands outside the branches, so the dash is written in each of the four states, and in the
    // normal colour since nothing is lacking.
    if (f.apple < 0) drawTextApple("-", true);
    drawTextTitle(f.name + f.titleSuffix);
    drawTextLevel(f.name + "LV");
    drawTextValue(f.valueLabel);
    drawTextBtnTitle(f.name + "LVアップ");
    drawTextLevelBefore(std::to_string(f.level));
    drawTextValueBefore(UtilNumber::stringWithDigit(f.value));
    if (f.isMax)
        if (auto* btn = dynamic_cast<pf::ui::Widget*>(childByName("btn"))) btn->setEnabled(false);
}

// The text sits two levels down, in title inside bg; if either is absent, the title is left as it
// is.
void EdenLevelUpNode::drawTextTitle(const std::string& text) {
    pf::Node* bg = childByName("bg");
    pf::Node* title = bg ? bg->childByName("title") : nullptr;
    if (title != nullptr) setNodeText(title->childByName("text"), text);
}
void EdenLevelUpNode::drawTextLevel(const std::string& text) {
    setNodeText(childByName("text_level"), text);
}
void EdenLevelUpNode::drawTextLevelBefore(const std::string& text) {
    setNodeText(childByName("text_level_before"), text);
}
void EdenLevelUpNode::drawTextLevelAfter(const std::string& text) {
    setNodeText(childByName("text_level_after"), text);
}
void EdenLevelUpNode::drawTextValue(const std::string& text) {
    setNodeText(childByName("text_value"), text);
}
void EdenLevelUpNode::drawTextValueBefore(const std::string& text) {
    setNodeText(childByName("text_value_before"), text);
}
void EdenLevelUpNode::drawTextValueAfter(const std::string& text) {
    setNodeText(childByName("text_value_after"), text);
}
// This text and the two prices are children of btn, so they can be written while the button is
// hidden.
void EdenLevelUpNode::drawTextBtnTitle(const std::string& text) {
    if (pf::Node* btn = childByName("btn")) setNodeText(btn->childByName("text_title"), text);
}
void EdenLevelUpNode::drawTextCoin(const std::string& text, bool enough) {
    if (pf::Node* btn = childByName("btn")) colouredText(btn->childByName("text_coin"), text, enough);
}
void EdenLevelUpNode::drawTextApple(const std::string& text, bool enough) {
    if (pf::Node* btn = childByName("btn")) colouredText(btn->childByName("text_apple"), text, enough);
}
void EdenLevelUpNode::setVisibleDoing(bool visible) {
    if (pf::Node* doing = childByName("doing")) doing->setVisible(visible);
}
void EdenLevelUpNode::showBtn() {
    if (pf::Node* n = childByName("btn")) n->setVisible(true);
}
void EdenLevelUpNode::showBtnLock() {
    if (pf::Node* n = childByName("btn_lock")) n->setVisible(true);
}
void EdenLevelUpNode::showBtnComplate() {
    if (pf::Node* n = childByName("btn_complate")) n->setVisible(true);
}
void EdenLevelUpNode::showBtnMax() {
    if (pf::Node* n = childByName("btn_max")) n->setVisible(true);
}
