/*
 * Draws one machine from the level and status it is handed, and keeps no game data of its own.
 * setLevel builds the picture with its timelines, setStatus chooses which of the body, the add
 * mark and the building site is visible, and drawTime fills the bar and the waiting text. The
 * place for the life's image lies inside the loaded picture, so setLevel has to come before
 * setSkillUpChara. Child lookups go down from the body and give null when a step is missing, which
 * the drawing methods tolerate.
 */
#include "Garden/LevelUpMachineLayer.h"

#include "Core/Const.h"
#include "Framework/NodeText.h"
#include "Garden/FacilityVisual.h"
#include "actions/Actions.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"

const pf::Size LevelUpMachineLayer::CharaSize(70, 100);

namespace {
const char* const kFacility = "LevelUpMachineLayer";
}

pf::Node* LevelUpMachineLayer::getBodyNode() const {
    return childByName("body");
}
pf::Node* LevelUpMachineLayer::getAddNode() const {
    return childByName("add");
}
pf::Node* LevelUpMachineLayer::getConstructionNode() const {
    return childByName("construction");
}

pf::Node* LevelUpMachineLayer::container() const {
    pf::Node* body = getBodyNode();
    return body == nullptr ? nullptr : body->childByName("container");
}

// setLevel empties the container before it adds a picture, so the first child is the current one.
pf::Node* LevelUpMachineLayer::getMachinePicture() const {
    pf::Node* c = container();
    return c == nullptr || c->children().empty() ? nullptr : c->children().front();
}

// This node belongs to the machine picture: when setLevel builds another picture, the life's image
// goes with the old one.
pf::Node* LevelUpMachineLayer::getContainerCharaNode() const {
    pf::Node* picture = getMachinePicture();
    return picture == nullptr ? nullptr : picture->childByName("container_chara");
}

pf::Node* LevelUpMachineLayer::getContainerLoadingNode() const {
    pf::Node* body = getBodyNode();
    return body == nullptr ? nullptr : body->childByName("container_loading");
}

pf::Node* LevelUpMachineLayer::getLoadingBar() const {
    pf::Node* loading = getContainerLoadingNode();
    return loading == nullptr ? nullptr : loading->childByName("bar");
}

pf::Node* LevelUpMachineLayer::getRestTimeText() const {
    pf::Node* loading = getContainerLoadingNode();
    return loading == nullptr ? nullptr : loading->childByName("text");
}

pf::Particles* LevelUpMachineLayer::getParticleStandby() const {
    return dynamic_cast<pf::Particles*>(childByName("particle_standby"));
}

void LevelUpMachineLayer::setLevel(int trainerLevel) {
    pf::Node* c = container();
    // Returns before the level is noted, so the next call with the same level tries again.
    if (c == nullptr) {
        requiredChild(getBodyNode(), "container", kFacility);
        return;
    }
    // The field refreshes its machines after every change of a slot or of the apples held;
    // the picture (a scene file with its loops) is built again only for another level.
    if (levelShown && shownLevel == trainerLevel) return;
    levelShown = true;
    shownLevel = trainerLevel;
    c->removeChildren();
    // The old puff ran on a node of the picture just removed; clearing it keeps getSmokeTimeline
    // from handing out a stale one if the new picture has no smoke.
    smokeTimeline = nullptr;
    pictureNumber = facilityVisualNumber(trainerLevel, Const::SPAN_TRAINER_VISUAL_LEVEL);
    const std::string file = "nodes/eden/levelup_machine/LevelUpMachine" + std::to_string(pictureNumber) + ".csb";
    pf::Node* picture = pf::SceneLoader::load(file);
    if (picture == nullptr) return;
    c->addChild(picture);
    pf::Timeline* own = pf::SceneLoader::loadTimeline(file);
    if (own != nullptr) {
        picture->runAction(own);
        own->playFrom(0, true);
    }
    if (pf::Node* top = requiredChild(picture, "top", file.c_str())) {
        if (pf::Node* smoke = top->childByName("smoke")) {
            if (pf::Timeline* puff = pf::SceneLoader::loadTimeline("nodes/eden/levelup_machine/SmokeNode.csb")) {
                smokeTimeline = puff;
                smoke->runAction(puff);
                if (own != nullptr) {
                    // The machine's looping timeline fires "smoke" at its chosen frame and the
                    // puff then plays once from its start. The callback holds its own reference to
                    // the puff and does not use this layer, so it depends on neither smokeTimeline
                    // nor the layer's lifetime.
                    pf::Ref<pf::Timeline> held(puff);
                    own->setFrameEventCallback([held](const std::string& name) {
                        if (name == "smoke") held->playFrom(0, false);
                    });
                }
            }
        }
    }
    if (pf::Node* bubble = requiredChild(picture, "bubble", file.c_str())) {
        if (pf::Timeline* loop = pf::SceneLoader::loadTimeline("nodes/eden/levelup_machine/BubbleNode.csb")) {
            bubble->runAction(loop);
            loop->playFrom(0, true);
        }
    }
}

// The same status again returns at once, which lets the field call this on every refresh. The
// initial 0 matches none of the drawn states, so the first real status is always drawn.
void LevelUpMachineLayer::setStatus(int next) {
    if (next == status) return;
    status = next;
    // Done returns before the switch: it leaves the body and the waiting box as status 3 showed
    // them and changes only the text and the particles.
    if (status == 4) {
        setNodeText(getRestTimeText(), "完了");
        showParticleStandby();
        return;
    }
    hideParticleStandby();
    pf::Node* body = getBodyNode();
    pf::Node* add = getAddNode();
    pf::Node* construction = getConstructionNode();
    auto show = [](pf::Node* n, bool on) {
        if (n != nullptr) n->setVisible(on);
    };
    switch (status) {
        case kStatusConstructionBought:
        case kStatusConstructionLocked:
            show(body, false);
            show(add, false);
            // While the building is upgraded, a bought slot (5) shows the site and one not bought
            // (6) shows none of the three parts.
            show(construction, status == kStatusConstructionBought);
            break;
        case 1:
            show(body, false);
            show(add, true);
            show(construction, false);
            break;
        case 2:
        case 3:
            show(body, true);
            show(add, false);
            show(construction, false);
            // The waiting box belongs to status 3 alone; an empty machine (2) hides it and also
            // drops the image of the life that was in it.
            show(getContainerLoadingNode(), status == 3);
            if (status == 2) {
                if (pf::Node* chara = getContainerCharaNode()) chara->removeChildren();
            }
            break;
        default:
            break;
    }
}

void LevelUpMachineLayer::setSkillUpChara(int charaId) {
    // Makes the body visible first. When the status is 3 already this does nothing, and the image
    // below is still replaced, so another life can be shown without passing through empty.
    setStatus(3);
    pf::Node* holder = getContainerCharaNode();
    if (holder == nullptr) return;
    holder->removeChildren();
    pf::Sprite* life = pf::Sprite::create("images/chara/" + std::to_string(charaId) + "/body.png");
    if (life == nullptr) return;
    // Anchored at the middle of its lower edge, so lives of different heights stand on the same
    // line.
    life->setAnchor(pf::Point(0.5f, 0.f));
    const pf::Size size = life->contentSize();
    // An image without a size would make the scale below a division by zero.
    if (size.width <= 0 || size.height <= 0) return;
    // The longer side decides: an image of 200 x 100 is scaled by 70 / 200 = 0.35 to 70 x 35, one
    // of 100 x 200 by 100 / 200 = 0.5 to 50 x 100.
    life->setScale(size.width > size.height ? CharaSize.width / size.width : CharaSize.height / size.height);
    holder->addChild(life);
}

void LevelUpMachineLayer::drawTime(float percent, const std::string& text) {
    setNodePercent(getLoadingBar(), percent);
    setNodeText(getRestTimeText(), text);
}

void LevelUpMachineLayer::showCanLevelUpFukidashi() {
    pf::Node* body = getBodyNode();
    pf::Node* can = body == nullptr ? nullptr : body->childByName("can");
    // The tagged action tells that the bubble is already breathing; repeated calls leave it
    // running instead of stacking another.
    if (can == nullptr || can->actionByTag(kCanLevelUpTag) != nullptr) return;
    can->setVisible(true);
    // One round takes 4 s: 1 s of rest, 2 s of sinking to 0.85 of the height, 1 s of springing
    // back.
    pf::Action* breathe = pf::RepeatForever::create(
        pf::Sequence::create({pf::Delay::create(1.0f), pf::ScaleTo::create(2.0f, 1.0f, 0.85f),
                              pf::Eased::create(pf::ScaleTo::create(1.0f, 1.0f), pf::Ease::ElasticOut)}));
    breathe->setTag(kCanLevelUpTag);
    can->runAction(breathe);
}

void LevelUpMachineLayer::hideCanLevelUpFukidashi() {
    pf::Node* body = getBodyNode();
    pf::Node* can = body == nullptr ? nullptr : body->childByName("can");
    if (can == nullptr) return;
    can->setVisible(false);
    // This takes the tagged action away as well, without which the next show call would return
    // early and leave the bubble hidden.
    can->stopAllActions();
}

void LevelUpMachineLayer::showParticleStandby() {
    pf::Particles* p = getParticleStandby();
    // Particles already running are left alone, so a repeated call does not start the effect over.
    if (p == nullptr || p->isActive()) return;
    p->setVisible(true);
    p->restart();
}

void LevelUpMachineLayer::hideParticleStandby() {
    pf::Particles* p = getParticleStandby();
    if (p == nullptr) return;
    p->setVisible(false);
    p->stop();
}
