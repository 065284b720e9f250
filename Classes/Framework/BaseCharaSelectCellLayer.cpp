#include "Framework/BaseCharaSelectCellLayer.h"

#include <cstdio>

#include "Core/UtilNumber.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/BitmapText.h"
#include "ui/Text.h"

const pf::Size BaseCharaSelectCellLayer::CellSize(620, 174);

namespace {

void setText(pf::Node* node, const std::string& text) {
    if (node == nullptr) return;
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) {
        t->setString(text);
    } else if (auto* b = dynamic_cast<pf::ui::BitmapText*>(node)) {
        b->setString(text);
    } else if (auto* l = dynamic_cast<pf::Label*>(node)) {
        l->setString(text);
    }
}

}  // namespace

bool BaseCharaSelectCellLayer::init() { return pf::Node::init(); }

void BaseCharaSelectCellLayer::onEnter() { pf::Node::onEnter(); }

pf::CallbackHandler::ClickFn BaseCharaSelectCellLayer::onLocateClickCallback(const std::string& callbackName) {
    (void)callbackName;
    return {};
}

void BaseCharaSelectCellLayer::setCharaId(int id) {
    charaId = id;
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
    grade = record.grade;
    setText(childByName("name_text"), record.name);
    if (auto* chara = dynamic_cast<pf::Sprite*>(childByName("chara"))) {
        char path[64];
        std::snprintf(path, sizeof path, "images/chara/%d/ball.png", id);
        chara->setImage(path);
    }
    if (pf::Node* stars = childByName("stars")) {
        const int count = static_cast<int>(stars->childCount());
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "star_%d", i);
            if (pf::Node* star = stars->childByName(name)) star->setVisible(static_cast<int>(grade) >= i + 1);
        }
    }
}

void BaseCharaSelectCellLayer::redrawStatusParameter() {
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    grade = record.grade;
    const CharaData data = UserDataManager::getInstance()->getCharaData(charaId);
    setText(childByName("level"), UtilNumber::stringWithDigit(data.charaLevel));
    setText(childByName("name_text"), record.name);
    setText(childByName("skill_level"), UtilNumber::stringWithDigit(data.skillLevel));
    setText(childByName("skill_desc"), SkillTableDataManager::getInstance()->getData(data.skillId).getDesc(data.skillLevel));
    setText(childByName("skill_count"), UtilNumber::stringWithDigit(data.needSkillCharge));
}
