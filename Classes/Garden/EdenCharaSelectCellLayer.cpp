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

const char* const kSheets[] = {"images/common/common.plist", "images/play/deck_bar.plist"};
const char* const kButtons[] = {"btn_level_max", "btn_levelup_disable", "btn_not_enough_machine_level", "btn_levelup"};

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
    setNodeText(node, price < 1 ? std::string("-") : UtilNumber::stringWithDigit(price));
    setTextColor(node, held >= price ? EdenCharaSelectCellLayer::kColorEnough : EdenCharaSelectCellLayer::kColorShort);
}

}  // namespace

EdenCharaSelectCellLayer* EdenCharaSelectCellLayer::createFromCsb() {
    pf::SceneLoader::registerReader("EdenCharaSelectCellLayerReader", EdenCharaSelectCellLayerReader::getInstance);
    return dynamic_cast<EdenCharaSelectCellLayer*>(pf::SceneLoader::load(kCsb));
}

bool EdenCharaSelectCellLayer::init() {
    if (!BaseCharaSelectCellLayer::init()) return false;
    // The stars and the buttons are frames of these sheets.
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    for (const char* sheet : kSheets)
        if (!frames.hasSheet(sheet)) frames.addSheet(sheet);
    return true;
}

void EdenCharaSelectCellLayer::onEnter() {
    BaseCharaSelectCellLayer::onEnter();
    for (const char* name : {"debug_levelup", "debug_leveldown"})
        if (childByName(name) != nullptr) removeChildByName(name, true);
}

std::string EdenCharaSelectCellLayer::valueText(float weight) {
    return UtilFormat::formatOne("%d%%", UtilNumber::timesHundred(static_cast<double>(weight)));
}

std::string EdenCharaSelectCellLayer::effectText(float weight, float levelupWeight) {
    return UtilFormat::formatOne("攻撃倍率 +%d%%", UtilNumber::timesHundred(static_cast<double>(levelupWeight - weight)));
}

void EdenCharaSelectCellLayer::redrawStatusParameter() {
    BaseCharaSelectCellLayer::redrawStatusParameter();
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(record.charaLevel);
    setNodeText(childByName("value"), valueText(row.weight));
    setNodeText(childByName("rest_time"),
                row.isMax() ? std::string("-")
                            : UtilDate::getRestTimeString(static_cast<int>(row.requireLevelupTime)));
    redrawBtn();
}

void EdenCharaSelectCellLayer::redrawBtn() {
    UserDataManager* user = UserDataManager::getInstance();
    const CharaData record = user->getCharaData(charaId);
    const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(record.charaLevel);
    const int maxLevel = TrainerLevelDataManager::getInstance()->getData(user->getTrainerLevel()).maxCharaLevel;
    const char* shown = row.isMax()                       ? "btn_level_max"
                        : record.doingLevelUp             ? "btn_levelup_disable"
                        : record.charaLevel >= maxLevel   ? "btn_not_enough_machine_level"
                                                          : "btn_levelup";
    for (const char* name : kButtons)
        if (pf::Node* button = childByName(name)) button->setVisible(std::string(name) == shown);
    pf::Node* levelUp = childByName("btn_levelup");
    if (levelUp == nullptr || !levelUp->isVisible()) return;
    drawPrice(levelUp->childByName("apple_text"), row.requireLevelupApple, user->getHasApple());
    drawPrice(levelUp->childByName("diamond_text"), row.requireLevelupDiamond, user->getHasDiamond());
    setNodeText(levelUp->childByName("effect_text"), effectText(row.weight, row.levelupWeight));
}
