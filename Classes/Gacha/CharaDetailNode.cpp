/*
 * Loads the detail panel from its scene file and fills its labels for one life. createFromCsb()
 * makes the panel, and drawCharaData() can then be called again for each newly selected life,
 * since it just overwrites texts. The player's record supplies the levels that serve as keys into
 * the master tables.
 */
#include "Gacha/CharaDetailNode.h"

#include <string>

#include "Core/UtilNumber.h"
#include "Gacha/CharaProfileNode.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"
#include "scenefile/SceneLoader.h"
#include "ui/Text.h"

namespace {

// A missing parent, a missing child or a child that is not a text is skipped without a message, so
// callers can pass the result of childByName() unchecked.
void setText(pf::Node* parent, const std::string& name, const std::string& text) {
    if (parent == nullptr) return;
    if (auto* label = dynamic_cast<pf::ui::Text*>(parent->childByName(name))) label->setString(text);
}

}  // namespace

bool CharaDetailNode::init() {
    return pf::Node::init();
}

CharaDetailNode* CharaDetailNode::createFromCsb() {
    // Both readers are registered before the load, because the loader needs them to build the
    // custom classes named in the file.
    pf::SceneLoader::registerReader("CharaProfileNodeReader", CharaProfileNodeReader::getInstance);
    pf::SceneLoader::registerReader("CharaDetailNodeReader", CharaDetailNodeReader::getInstance);
    pf::Node* root = pf::SceneLoader::load("nodes/CharaDetailNode.csb");
    auto* panel = dynamic_cast<CharaDetailNode*>(root);
    // Logged just for a root of the wrong class; when the load itself gives null, null is returned
    // without this line.
    if (root != nullptr && panel == nullptr)
        pf::log(pf::LogLevel::Error, "gacha", "CharaDetailNode.csb: root is not a detail panel");
    return panel;
}

void CharaDetailNode::drawCharaData(int charaId) {
    // The lookups build on each other: the life's record gives the level and grade keys, and its
    // table entry gives the skill type.
    const CharaData chara = UserDataManager::getInstance()->getCharaData(charaId);
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    const CharaLevelData level = CharaLevelDataManager::getInstance()->getData(chara.charaLevel);
    const SkillTableData skill = SkillTableDataManager::getInstance()->getData(record.skillType);
    const AttackLevelData attack = AttackLevelDataManager::getInstance()->getData(
        chara.attackLevel, static_cast<ConstEnum::CharaGrade>(chara.grade));

    if (auto* card = dynamic_cast<CharaProfileNode*>(childByName("chara_profile"))) card->drawCharaData(record);
    setText(this, "name", record.name);
    if (pf::Node* box = childByName("skill")) {
        setText(box, "desc", skill.getDesc(chara.skillLevel));
        setText(box, "charge", std::to_string(chara.needSkillCharge));
        setText(box, "level", std::to_string(chara.skillLevel));
    }
    setText(this, "level_current", std::to_string(chara.charaLevel));
    const double value =
        static_cast<double>(chara.baseAttack) * attack.getWeight(static_cast<ConstEnum::CharaType>(chara.charaType));
    // Converting a double outside the range of int is undefined, so large values stop at
    // 2147483647, while values of -2147483648 or less, and NaN, become 0. In range the fraction is
    // cut: 1001 × 1.5 = 1501.5 shows as 1501.
    const double clamped = value >= 2147483647.0 ? 2147483647.0 : (value > -2147483648.0 ? value : 0.0);
    setText(childByName("attack"), "text", UtilNumber::stringWithDigit(static_cast<int>(clamped)));
    setText(childByName("attack_weight"), "text", "+" + std::to_string(UtilNumber::timesHundred(level.weight)) + "%");
}
