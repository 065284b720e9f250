/*
 * Fills one row of the attack level-up list from the life's stored record. redrawStatusParameter()
 * writes the level and attack and ends in redrawBtn(), which a coin change also calls directly,
 * since only the button depends on the coins. Nothing is cached: each redraw reads the record, the
 * level table and the coins anew.
 */
#include "Battle/PlayCharaSelectCellLayer.h"

#include <cstdio>

#include "Core/Const.h"
#include "Core/ConstEnum.h"
#include "Core/UtilNumber.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Text.h"

namespace {

const char* const kSheet = "images/play/deck_bar.plist";

void setText(pf::Node* node, const std::string& text) {
    // A null node or one that is not a text is passed over, so callers need not check childByName.
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) t->setString(text);
}

}  // namespace

PlayCharaSelectCellLayer* PlayCharaSelectCellLayer::createFromCsb() {
    // Must come before the load, which needs the reader to make the file's root a row of this
    // class.
    pf::SceneLoader::registerReader("PlayCharaSelectCellLayerReader", PlayCharaSelectCellLayerReader::getInstance);
    return dynamic_cast<PlayCharaSelectCellLayer*>(pf::SceneLoader::load(kCsb));
}

bool PlayCharaSelectCellLayer::init() {
    if (!BaseCharaSelectCellLayer::init()) return false;
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // The rows share the sheet with the deck bar, so it is added only when not loaded yet.
    if (!frames.hasSheet(kSheet)) frames.addSheet(kSheet);
    return true;
}

void PlayCharaSelectCellLayer::onEnter() {
    BaseCharaSelectCellLayer::onEnter();
    // The list re-enters a row each time it scrolls back into view; one listener serves every
    // entry (it sleeps while the row is off screen).
    if (!listensToCoins) {
        // Set once and not cleared in onExit(); otherwise each re-entry would add another listener
        // and one coin change would redraw the button several times.
        listensToCoins = true;
        pf::Stage::instance().events().on(
            UserDataNotification::DidChangeHasCoin, [this] { redrawBtn(); }, this);
    }
    // The debug buttons of the scene file are taken out on the first entry; later entries find
    // nothing to remove.
    for (const char* name : {"debug_levelup", "debug_leveldown"})
        if (childByName(name) != nullptr) removeChildByName(name, true);
}

void PlayCharaSelectCellLayer::onExit() {
    BaseCharaSelectCellLayer::onExit();
}

void PlayCharaSelectCellLayer::redrawStatusParameter() {
    BaseCharaSelectCellLayer::redrawStatusParameter();
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    setText(childByName("attack_level"), UtilNumber::stringWithDigit(record.attackLevel));
    setText(childByName("attack"), UtilNumber::stringWithDigit(record.attack));
    redrawBtn();
}

void PlayCharaSelectCellLayer::redrawBtn() {
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    const auto grade = static_cast<ConstEnum::CharaGrade>(record.grade);
    const auto type = static_cast<ConstEnum::CharaType>(record.charaType);
    // The row of the current level holds both the gain and the price of the step to the next one.
    const AttackLevelData row = AttackLevelDataManager::getInstance()->getData(record.attackLevel, grade);
    auto* button = dynamic_cast<pf::Sprite*>(childByName("btn_levelup"));
    pf::Node* max = childByName("btn_level_max");
    // At the highest level for this type there is no next step, so the button gives way to the max
    // mark and the rest is skipped.
    if (row.isMax(type)) {
        if (button != nullptr) button->setVisible(false);
        if (max != nullptr) max->setVisible(true);
        return;
    }
    if (max != nullptr) max->setVisible(false);
    if (button == nullptr) return;
    button->setVisible(true);
    // The row's level-up value is what the next level adds to the attack factor, so the gain
    // is that share of the base attack (the factor itself is already in the attack shown).
    const double base = static_cast<double>(record.baseAttack);
    // Truncated to a whole number: a base attack of 150 and a level-up value of 0.25 give 37.5,
    // shown as +37.
    const auto gain = static_cast<int>(base * row.getLevelUpValues(type));
    setText(button->childByName("effect_text"), "攻撃力 +" + UtilNumber::stringWithDigit(gain));
    const int cost = row.getRequireLevelupCoin(grade);
    setText(button->childByName("coin_text"), UtilNumber::stringWithDigit(cost));
    auto* title = dynamic_cast<pf::ui::Text*>(button->childByName("title_text"));
    std::string frame;
    // Tests the level being bought, not the one held: with an interval of 10, the limit-break look
    // would appear at levels 9, 19 and so on.
    if ((record.attackLevel + 1) % Const::INTERVAL_ATTACK_LIMIT == 0) {
        if (title != nullptr) {
            title->setString("限界突破");
            title->setTextColor(pf::Rgba(0xFF, 0xD8, 0x01, 0xFF));
        }
        frame = "csc_play_btn_levelup_blue.png";
    } else {
        if (title != nullptr) {
            title->setString("攻撃LVアップ");
            title->setTextColor(pf::Rgba(0xFF, 0xFF, 0xFF, 0xFF));
        }
        frame = "csc_play_btn_levelup.png";
    }
    // Comes last so that it replaces either frame, while the title keeps its text and colour.
    // Coins equal to the price are enough.
    if (UserDataManager::getInstance()->getHasCoin() < cost) frame = "csc_play_btn_levelup_disable.png";
    button->setImage(frame, pf::ImageSource::Frame);
}
