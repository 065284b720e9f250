/*
 * Fills one card from a life's record by looking up the named children of the loaded layout.
 * drawCharaData does the basic drawing; setSecret darkens what it drew, so it has to run
 * afterwards. The selection mark shares the picture's container under a tag of its own, so
 * redrawing the picture leaves the mark attached.
 */
#include "Gacha/CharaProfileNode.h"

#include <string>

#include "Core/UtilColor.h"
#include "base/Log.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"

namespace {

pf::Sprite* spriteNamed(pf::Node* parent, const std::string& name) {
    return parent == nullptr ? nullptr : dynamic_cast<pf::Sprite*>(parent->childByName(name));
}

std::string starName(int i) {
    return "star_" + std::to_string(i);
}

}  // namespace

bool CharaProfileNode::init() {
    return pf::Node::init();
}

CharaProfileNode* CharaProfileNode::createFromCsb() {
    // The reader has to be registered before the load, so that the loader can build the root as a
    // CharaProfileNode.
    pf::SceneLoader::registerReader("CharaProfileNodeReader", CharaProfileNodeReader::getInstance);
    pf::Node* root = pf::SceneLoader::load("nodes/CharaProfileNode.csb");
    auto* card = dynamic_cast<CharaProfileNode*>(root);
    if (root != nullptr && card == nullptr)
        pf::log(pf::LogLevel::Error, "gacha", "CharaProfileNode.csb: root is not a card");
    return card;
}

void CharaProfileNode::drawCharaData(CharaTableData record) {
    if (pf::Node* bg = childByName("bg")) setContentSize(bg->contentSize());

    if (pf::Node* container = childByName("container_chara")) {
        container->removeChildWithTag(kTagChara, true);
        if (pf::Sprite* body = pf::Sprite::create("images/chara/" + std::to_string(record.id) + "/body.png")) {
            const pf::Size size = body->contentSize();
            float scale = 1.f;
            // The longer side decides: a 240 × 180 body gets 120 / 240 = 0.5 and shows as 120 ×
            // 90. A 100 × 80 body would get 1.2, which the check below ignores. If either side is
            // zero the scale stays 1 and nothing is divided.
            if (size.width > 0.f && size.height > 0.f)
                scale = size.width > size.height ? CharaSize / size.width : CharaSize / size.height;
            if (scale < 1.f) body->setScale(scale);
            body->setTag(kTagChara);
            container->addChild(body);
        }
    }

    const int grade = static_cast<int>(record.grade);
    // Star names count from 0 and grades from 1: grade 3 shows star_0 to star_2 and hides the
    // later ones.
    for (int i = 1; i <= kStarCount; ++i) {
        pf::Node* star = childByName(starName(i - 1));
        if (star == nullptr) break;
        star->setVisible(grade >= i);
    }

    if (pf::Sprite* ball = spriteNamed(this, "attribute_ball")) ball->setFrame(record.getAttributeBallImage());
}

void CharaProfileNode::setSecret() {
    if (pf::Node* container = childByName("container_chara")) {
        if (pf::Node* body = container->childByTag(kTagChara)) body->setColor(UtilColor::getColorForHex(0x111111));
    }
    if (pf::Sprite* ball = spriteNamed(this, "attribute_ball"))
        ball->setFrame(CharaTableData::getAttributeBallImage(static_cast<ConstEnum::Attribute>(0)));
    // Hides stars until a name is missing, so the names must run without a gap.
    for (int i = 0;; ++i) {
        pf::Node* star = childByName(starName(i));
        if (star == nullptr) break;
        star->setVisible(false);
    }
}

void CharaProfileNode::setSelected() {
    pf::Node* container = childByName("container_chara");
    if (container == nullptr || container->childByTag(kTagSelected) != nullptr) return;
    if (pf::Sprite* mark = pf::Sprite::createFromFrame("cl_selected.png")) {
        mark->setTag(kTagSelected);
        container->addChild(mark);
    }
}

void CharaProfileNode::setUnSelected() {
    if (pf::Node* container = childByName("container_chara")) container->removeChildWithTag(kTagSelected, true);
}
