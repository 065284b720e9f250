/*
 * Fills a character's cell in the Eden list with its attack value, level-up time and the one
 * button that fits its state. redrawStatusParameter redraws the whole cell, redrawBtn the buttons
 * alone; both read the user's record and its level row afresh and hand them to drawButtons, so
 * nothing is cached here between calls.
 */
#include "Garden/EdenCharaSelectCellLayer.h"

#include "Core/UtilColor.h"
#include "Core/UtilDate.h"
#include "Core/UtilFormat.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "scene/Label.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Text.h"

namespace {

const char* const kSheets[] = {"images/common/common.plist", "images/play/deck_bar.plist",
                               "images/eden/eden_chara_select.plist"};
const char* const kButtons[] = {"btn_level_max", "btn_levelup_disable", "btn_not_enough_machine_level", "btn_levelup"};

// Text and Label nodes have a text colour of their own; any other node is tinted as a whole. A
// null node fails both casts and the last test, so it is simply ignored.
void setTextColor(pf::Node* node, int rgb) {
    const pf::Rgba color = UtilColor::getColorForHex(rgb, 255);
    if (auto* text = dynamic_cast<pf::ui::Text*>(node)) {
        text->setTextColor(color);
    } else if (auto* label = dynamic_cast<pf::Label*>(node)) {
        label->setTextColor(color);
    } else if (node != nullptr) {
        node->setColor(UtilColor::getColorForHex(rgb));
    }
}

// A price on the level-up button: grouped digits, or "-" when nothing is asked; white while
// the player holds enough, red when short.
void drawPrice(pf::Node* node, int price, int held) {
    if (node == nullptr) return;
    // A price of 0 gives "-", and it is white even with nothing held, since 0 >= 0. At a price of
    // 1200, holding 1200 is white and 1199 is red.
    setNodeText(node, price < 1 ? std::string("-") : UtilNumber::stringWithDigit(price));
    setTextColor(node, held >= price ? EdenCharaSelectCellLayer::kColorEnough : EdenCharaSelectCellLayer::kColorShort);
}

}  // namespace

EdenCharaSelectCellLayer* EdenCharaSelectCellLayer::createFromCsb() {
    pf::SceneLoader::registerReader("EdenCharaSelectCellLayerReader", EdenCharaSelectCellLayerReader::getInstance);
    // The reader and the sheets must be ready before the load, because the file's nodes are built
    // from them. The result is null if the root is of another class.
    loadSheets();
    return dynamic_cast<EdenCharaSelectCellLayer*>(pf::SceneLoader::load(kCsb));
}

void EdenCharaSelectCellLayer::loadSheets() {
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // Runs for each cell created, so sheets already present are skipped.
    for (const char* sheet : kSheets)
        if (!frames.hasSheet(sheet)) frames.addSheet(sheet);
}

bool EdenCharaSelectCellLayer::init() {
    return BaseCharaSelectCellLayer::init();
}

void EdenCharaSelectCellLayer::onEnter() {
    BaseCharaSelectCellLayer::onEnter();
    // The level-changing debug nodes in the file are taken out on entry; on a later entry they are
    // no longer found.
    for (const char* name : {"debug_levelup", "debug_leveldown"})
        if (childByName(name) != nullptr) removeChildByName(name, true);
}

// A weight of 1.5 gives "150%"; the doubled percent sign prints a single one.
std::string EdenCharaSelectCellLayer::valueText(float weight) {
    return UtilFormat::formatOne("%d%%", UtilNumber::timesHundred(static_cast<double>(weight)));
}

// Shows the gain and not the new value: from 1.5 to 1.75 gives "+25%".
std::string EdenCharaSelectCellLayer::effectText(float weight, float levelupWeight) {
    return UtilFormat::formatOne("攻撃倍率 +%d%%",
                                 UtilNumber::timesHundred(static_cast<double>(levelupWeight - weight)));
}

void EdenCharaSelectCellLayer::redrawStatusParameter() {
    BaseCharaSelectCellLayer::redrawStatusParameter();
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(record.charaLevel);
    setNodeText(childByName("value"), valueText(row.weight));
    // A row at the maximum has no next level, hence no time to show.
    setNodeText(childByName("rest_time"),
                row.isMax() ? std::string("-") : UtilDate::getRestTimeString(static_cast<int>(row.requireLevelupTime)));
    drawButtons(record, row);
}

// Enough when only the held apples or diamonds or the level-up state changed; the value and time
// texts are left as they are.
void EdenCharaSelectCellLayer::redrawBtn() {
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    drawButtons(record, CharaLevelDataManager::getInstance()->getData(record.charaLevel));
}

void EdenCharaSelectCellLayer::drawButtons(const CharaData& record, const CharaLevelData& row) {
    UserDataManager* user = UserDataManager::getInstance();
    const char* shown = "btn_levelup";
    // The order sets the priority: the maximum level wins over a running level-up, which wins over
    // the trainer's limit. With a limit of 30, level 29 still shows "btn_levelup" and level 30
    // shows "btn_not_enough_machine_level".
    if (row.isMax()) {
        shown = "btn_level_max";
    } else if (record.doingLevelUp) {
        shown = "btn_levelup_disable";
    } else if (record.charaLevel >=
               TrainerLevelDataManager::getInstance()->getData(user->getTrainerLevel()).maxCharaLevel) {
        shown = "btn_not_enough_machine_level";
    }
    // Exactly one name matches, so a button left visible by an earlier draw is hidden. The
    // std::string makes this a comparison of text and not of pointers.
    for (const char* name : kButtons)
        if (pf::Node* button = childByName(name)) button->setVisible(std::string(name) == shown);
    pf::Node* levelUp = childByName("btn_levelup");
    // Prices and effect sit inside this button, so they are drawn only while it is the one shown.
    if (levelUp == nullptr || !levelUp->isVisible()) return;
    drawPrice(levelUp->childByName("apple_text"), row.requireLevelupApple, user->getHasApple());
    drawPrice(levelUp->childByName("diamond_text"), row.requireLevelupDiamond, user->getHasDiamond());
    setNodeText(levelUp->childByName("effect_text"), effectText(row.weight, row.levelupWeight));
}
