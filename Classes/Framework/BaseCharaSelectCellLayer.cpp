/*
 * Fills a list row by looking up its child nodes by name and writing table data and player data
 * into them. setCharaId() has to run first, because it stores the id that redrawStatusParameter()
 * uses for its own lookups; after that the redraw can be repeated alone whenever the player's
 * progress changes. The picture and the stars are drawn on binding, not on a redraw.
 */
#include "Framework/BaseCharaSelectCellLayer.h"

#include <cstdio>

#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "scene/Sprite.h"

const pf::Size BaseCharaSelectCellLayer::CellSize(620, 174);

bool BaseCharaSelectCellLayer::init() {
    return pf::Node::init();
}

void BaseCharaSelectCellLayer::onEnter() {
    pf::Node::onEnter();
}

pf::CallbackHandler::ClickFn BaseCharaSelectCellLayer::onLocateClickCallback(const std::string& callbackName) {
    (void)callbackName;
    return {};
}

void BaseCharaSelectCellLayer::setCharaId(int id) {
    charaId = id;
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
    grade = record.grade;
    setNodeText(childByName("name_text"), record.name);
    if (auto* chara = dynamic_cast<pf::Sprite*>(childByName("chara"))) {
        // The fixed text takes 22 characters and an int at most 11, so with the terminator no more
        // than 34 of the 64 bytes are used.
        char path[64];
        std::snprintf(path, sizeof path, "images/chara/%d/ball.png", id);
        chara->setImage(path);
    }
    if (pf::Node* stars = childByName("stars")) {
        const int count = static_cast<int>(stars->childCount());
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "star_%d", i);
            // Star names count from 0 and grades from 1: with a grade value of 3, star_0 to star_2
            // show and star_3 is hidden. Both states are written because a reused row still
            // carries the stars of its previous life.
            if (pf::Node* star = stars->childByName(name)) star->setVisible(static_cast<int>(grade) >= i + 1);
        }
    }
}

void BaseCharaSelectCellLayer::redrawStatusParameter() {
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    grade = record.grade;
    const CharaData data = UserDataManager::getInstance()->getCharaData(charaId);
    setNodeText(childByName("level"), UtilNumber::stringWithDigit(data.charaLevel));
    setNodeText(childByName("name_text"), record.name);
    setNodeText(childByName("skill_level"), UtilNumber::stringWithDigit(data.skillLevel));
    setNodeText(childByName("skill_desc"),
                SkillTableDataManager::getInstance()->getData(data.skillId).getDesc(data.skillLevel));
    setNodeText(childByName("skill_count"), UtilNumber::stringWithDigit(data.needSkillCharge));
}
